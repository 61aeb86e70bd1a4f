#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace game {

// Shows the icon drawn for this platform where a store or sign-in icon is meant: the Android one
// when it is set, otherwise the object keeps whichever icon it shows.
class PlatformIconSelector final : public engine::Behaviour {
  public:
    engine::Handle<engine::GameObject> androidIcon;
    engine::Handle<engine::GameObject> iosIcon;

    void Start() override;
};

}  // namespace game
