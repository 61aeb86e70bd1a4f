/*
 * Serialises the whole Config once and uses that one string for log and result.
 */
#include "game/meta/chain_offer_scriptable.h"

#include "engine/json.h"
#include "engine/log.h"

namespace game {

std::string ChainOfferScriptable::GetJson() const {
    std::string json = engine::WriteJson(Config);
    engine::Debug::Log(json);
    return json;
}

}  // namespace game
