#pragma once

namespace engine {
class Transform;
}

namespace game {

class ChainOfferPanel;
class ChainOfferWidget;
class ConversionOfferController;
class ConversionOfferPanel;
class ConversionOfferWidget;
struct LobbySceneParts;

// The lobby's offers: the no-ads button beside Play, the chain offer and the conversion offer
// with their widgets, popups, places of start-up and places in the opening queue.
void BuildOfferLobbyPieces(LobbySceneParts& parts);

// The pieces alone, each with every reference set and hidden as the lobby starts it.
ChainOfferPanel& BuildChainOfferPanel(engine::Transform& popups);
ChainOfferWidget& BuildChainOfferWidget(engine::Transform& parent);
ConversionOfferPanel& BuildConversionOfferPanel(engine::Transform& popups);
ConversionOfferWidget& BuildConversionOfferWidget(engine::Transform& parent);

}  // namespace game
