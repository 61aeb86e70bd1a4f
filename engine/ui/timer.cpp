/*
 * Adds each frame's delta time to a total shown as minutes and seconds; 3725.9 seconds reads
 * 62:05.
 */
#include "engine/ui/timer.h"

#include <fmt/format.h>

#include "engine/time.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Timer::Update() {
    elapsed_ += Time::deltaTime();
    if (Text* text = label.Get()) {
        const auto seconds = static_cast<long long>(elapsed_);
        text->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    }
}

}  // namespace engine::ui
