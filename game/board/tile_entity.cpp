#include "game/board/tile_entity.h"

namespace game {

void TileEntity::Init(const TileLayout& blompsInfo) {
    type_ = TileType::Common;
    commonBlomps_.clear();
    uniqueBlomps_.clear();
    const int rows = static_cast<int>(blompsInfo.size());
    for (int y = 0; y < rows; ++y) {
        const auto& entries = blompsInfo[static_cast<std::size_t>(y)];
        const int count = static_cast<int>(entries.size());
        std::vector<BlompEntity*> row;
        for (int x = 0; x < count; ++x) {
            const int id = entries[static_cast<std::size_t>(x)];
            if (const auto found = uniqueBlomps_.find(id); found != uniqueBlomps_.end()) {
                BlompEntity& part = *found->second;
                part.Resize(static_cast<float>(x - part.GetXIndex() + 1) / static_cast<float>(count),
                            static_cast<float>(y - part.GetYIndex() + 1) / static_cast<float>(rows));
                if (y != part.GetYIndex()) {
                    row.push_back(&part);
                }
                continue;
            }
            auto part = std::make_unique<BlompEntity>(*this, id, x, y, 1.0f / static_cast<float>(count),
                                                      1.0f / static_cast<float>(rows));
            row.push_back(part.get());
            uniqueBlomps_.emplace(id, std::move(part));
        }
        commonBlomps_.push_back(std::move(row));
    }
}

TileLayout TileEntity::ToLayout() const {
    TileLayout layout;
    layout.reserve(commonBlomps_.size());
    for (const auto& row : commonBlomps_) {
        auto& ids = layout.emplace_back();
        for (const BlompEntity* part : row) {
            ids.push_back(part->GetId());
        }
    }
    return layout;
}

}  // namespace game
