#pragma once

namespace bullride {

class Engine;
class GameObject;
class UIManager;

// The rewarded-video pieces of a scene.

// The advert component on an object of its own, with the game's identifiers. Every scene may
// hold one: the first to wake lives for the run, the others remove themselves.
void buildAdvertComponent(Engine& e);

// The two cash offers, drawn over whatever screen is up: the watch-video offer at position 4 of
// allScreens and the get-cash offer, with its confirmation, at position 7. allScreens must have
// room for both.
void buildCashOffers(Engine& e, GameObject& canvas, UIManager& ui);

// The failure screen's retry paid by a video, `y` above the screen's centre.
void buildVideoRetryButton(Engine& e, GameObject& screen, UIManager& ui, float y);

// The buttons that open the two cash offers, side by side, `y` above the screen's centre.
void buildCashOfferButtons(Engine& e, GameObject& screen, UIManager& ui, float y);

} // namespace bullride
