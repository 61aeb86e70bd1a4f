#pragma once

#include <string>

namespace game {

// The store's price text of a product for a button; empty, with the reason logged, while the
// store cannot be reached.
std::string StorePriceText(const std::string& productId);

}  // namespace game
