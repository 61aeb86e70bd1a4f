#pragma once

#include "engine/template.h"
#include "engine/transform.h"

namespace game {

class CloudSaveConflictPanel;
class CloudSaveSignInPanel;
class LeaderboardsPanel;
class LeaderboardsWidget;
class NameChangePanel;

// The online services' panels as both scenes place them, each built under the given parent
// (a popup canvas for the popups) and hidden until its Init and Show.

// The cloud-save conflict popup: the device's and the cloud's progress side by side.
CloudSaveConflictPanel& BuildCloudSaveConflictPanel(engine::Transform& canvas);
// The cloud save's block: the status line with the Google and Facebook buttons under it,
// `width` wide, anchored at its parent's top.
CloudSaveSignInPanel& BuildCloudSaveSignInPanel(engine::Transform& parent, float width);
// The name popup with its one-line input.
NameChangePanel& BuildNameChangePanel(engine::Transform& canvas);
// The leaderboards popup with its global and weekly pages.
LeaderboardsPanel& BuildLeaderboardsPanel(engine::Transform& canvas);
// One row of a leaderboard page.
engine::Template LeaderboardEntryTemplate();
// The lobby's round leaderboards button opening `panel`.
LeaderboardsWidget& BuildLeaderboardsWidget(engine::Transform& parent, LeaderboardsPanel& panel);

}  // namespace game
