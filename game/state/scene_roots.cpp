/*
 * Holds one handle each for the level root and the lobby root in a function-local static, created
 * on first use; the setters overwrite a slot and the getters read it.
 */
#include "game/state/scene_roots.h"

namespace game {

namespace {

struct Roots {
    engine::Handle<ISceneRoot> level;
    engine::Handle<ISceneRoot> lobby;
};

Roots& TheRoots() {
    static Roots roots;
    return roots;
}

// Compares addresses before emptying the slot. If root B has replaced root A, a late Clear for A
// leaves B registered.
void Clear(engine::Handle<ISceneRoot>& slot, const ISceneRoot& root) {
    if (slot.Get() == &root) {
        slot.Reset();
    }
}

}  // namespace

ISceneRoot* SceneRoots::Level() {
    return TheRoots().level.Get();
}

ISceneRoot* SceneRoots::Lobby() {
    return TheRoots().lobby.Get();
}

void SceneRoots::SetLevel(engine::Handle<ISceneRoot> root) {
    TheRoots().level = root;
}

void SceneRoots::SetLobby(engine::Handle<ISceneRoot> root) {
    TheRoots().lobby = root;
}

void SceneRoots::ClearLevel(const ISceneRoot& root) {
    Clear(TheRoots().level, root);
}

void SceneRoots::ClearLobby(const ISceneRoot& root) {
    Clear(TheRoots().lobby, root);
}

}  // namespace game
