#pragma once

#include <functional>
#include <string>

namespace platform {

// What an interactive sign-in shows in the window: a small sheet standing for the provider's own
// account chooser. The game installs one with its panels; without one the sign-in stand-ins
// answer their scripted outcome at once.
struct AccountSheetRequest {
    std::string provider;     // "Google", "Facebook"
    std::string accountName;  // the account offered
};
enum class AccountSheetChoice { Continue, Cancel };
// Called on the main thread; `answer` is called once, on the main thread.
using AccountSheet =
    std::function<void(const AccountSheetRequest& request, std::function<void(AccountSheetChoice)> answer)>;

}  // namespace platform
