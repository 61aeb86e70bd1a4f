#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/engine.h"
#include "platform/account_sheet.h"

namespace game {

// The account chooser an interactive sign-in shows in the window: the provider, the account it
// offers, Continue and Cancel. It outlives scene loads; one destroyed unanswered answers Cancel,
// so a sign-in never waits for a sheet that is gone.
class AccountSheetPanel final : public engine::GameBehaviour {
  public:
    static AccountSheetPanel& Show(engine::Engine& engine, const platform::AccountSheetRequest& request,
                                   std::function<void(platform::AccountSheetChoice)> answer);
    // What the sign-in stand-ins install to show it.
    static platform::AccountSheet Sheet();

    void Answer(platform::AccountSheetChoice choice);
    void OnDestroy() override;

  private:
    std::function<void(platform::AccountSheetChoice)> answer_;
};

}  // namespace game
