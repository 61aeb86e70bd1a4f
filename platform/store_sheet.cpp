/*
 * Builds a purchase sheet on its own canvas and reports the buyer's choice at most once. Show
 * stores the callback in the component, and the two buttons call Answer with true or false. Answer
 * and Close both set answered_ and destroy the canvas object, so a press that arrives afterwards
 * does nothing.
 */
#include "platform/store_sheet.h"

#include "engine/ui/ui.h"

namespace platform {

namespace ui = engine::ui;

StoreSheet& StoreSheet::Show(engine::Engine& engine, const std::string& title, const std::string& price,
                             std::function<void(bool)> onAnswer) {
    ui::Canvas& canvas = ui::MakeCanvas(engine, "StandInStoreSheet", 30001);
    engine.DontDestroyOnLoad(canvas.gameObject());
    auto& sheet = canvas.gameObject().AddComponent<StoreSheet>();
    sheet.onAnswer_ = std::move(onAnswer);

    auto& root = canvas.transform();
    ui::MakeBlocker(root, engine::Color::Black().WithAlpha(0.5f), "Dimmer");
    ui::Image& panel = ui::MakeImage(root, engine::Color::White(), {1080, 760}, "Sheet");
    panel.cornerRadii = {0, 0, 40, 40};
    ui::Place(panel, {0.5f, 0});
    auto& rect = panel.transform();

    ui::Image& header = ui::MakeImage(rect, ui::Rgb(0xF0F0F0), {1080, 120}, "Header");
    header.cornerRadii = {0, 0, 40, 40};
    ui::Place(header, {0.5f, 1});
    ui::MakeText(header.transform(), "Store (stand-in)", {1000, 120}, {40, ui::Rgb(0x2B2D42)});

    const ui::TextStyle dark{56, ui::Rgb(0x2B2D42)};
    ui::Place(ui::MakeText(rect, title, {1000, 90}, dark), {0.5f, 1}, {0, -170});
    ui::Place(ui::MakeText(rect, price, {1000, 90}, {72, ui::Rgb(0x2B2D42)}), {0.5f, 1}, {0, -270});
    ui::Place(ui::MakeText(rect, "No real payment is made.", {1000, 60}, {32, ui::Rgb(0x6B6E85)}), {0.5f, 1},
              {0, -360});

    // The handler may hold the sheet by reference because the button sits under the same canvas
    // object as the component.
    auto& buy = ui::MakeButton(
        rect, "Buy", {440, 120}, [&sheet] { sheet.Answer(true); }, {ui::Rgb(0x34C76F), 28, {56}}, "Buy");
    ui::Place(buy, {0.5f, 0}, {240, 80});
    auto& cancel = ui::MakeButton(
        rect, "Cancel", {440, 120}, [&sheet] { sheet.Answer(false); }, {ui::Rgb(0x3F8CF2), 28, {56}},
        "Cancel");
    ui::Place(cancel, {0.5f, 0}, {-240, 80});
    return sheet;
}

void StoreSheet::Answer(bool buy) {
    if (answered_) {
        return;
    }
    answered_ = true;
    // Moved to a local first, so the callback no longer depends on the component, which is being
    // destroyed when it runs.
    auto answer = std::move(onAnswer_);
    engine::Destroy(gameObject());
    if (answer) {
        answer(buy);
    }
}

void StoreSheet::Close() {
    // Set without calling onAnswer_, so a later button press returns early.
    answered_ = true;
    engine::Destroy(gameObject());
}

}  // namespace platform
