#include "game/flow/online_seam_connections.h"

#include "engine/engine.h"
#include "game/online/account_sheet_panel.h"
#include "game/state/online_seams.h"
#include "game/ui/fade_manager.h"
#include "game/ui/message_box_panel.h"
#include "platform/platform.h"

namespace game {

void ConnectOnlineSeams() {
    OnlineSeams& seams = OnlineSeams::Get();
    seams.showMessage = [](const std::string& text) { MessageBoxPanel::ShowMessage(text); };
    seams.returnToLobby = [] {
        if (FadeManager* fade = FadeManager::Current()) {
            fade->SwitchToScene(SceneType::Lobby);
        }
    };
    // A player at the window picks the account on a sheet; otherwise the sign-ins answer by script.
    if (platform::Interactive()) {
        const platform::Services services = platform::Current();
        services.googleSignIn->SetAccountSheet(AccountSheetPanel::Sheet());
        services.facebookLogin->SetAccountSheet(AccountSheetPanel::Sheet());
    }
}

}  // namespace game
