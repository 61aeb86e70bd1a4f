#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/engine.h"

namespace platform {

// The stand-in store's purchase sheet: the product's title and its price, with Buy and Cancel.
class StoreSheet final : public engine::GameBehaviour {
  public:
    static StoreSheet& Show(engine::Engine& engine, const std::string& title, const std::string& price,
                            std::function<void(bool buy)> onAnswer);
    // Goes without answering.
    void Close();

  private:
    void Answer(bool buy);
    std::function<void(bool)> onAnswer_;
    bool answered_ = false;
};

}  // namespace platform
