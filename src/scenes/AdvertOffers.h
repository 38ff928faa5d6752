#pragma once

namespace bullride {

class Engine;
class GameObject;
class UIManager;

// The rewarded-video pieces of a scene.

// The advert component on an object of its own, with the game's identifiers. Every scene may
// hold one: the first to wake lives for the run, the others remove themselves.
void buildAdvertComponent(Engine& e);

// What the two cash offers show, in the screens allScreens keeps for them: the watch-video offer
// and the get-cash offer with its confirmation. Made after everything they are drawn over.
void buildCashOffers(Engine& e, UIManager& ui);

// The failure screen's retry paid by a video, `y` above the screen's centre.
void buildVideoRetryButton(Engine& e, GameObject& screen, UIManager& ui, float y);

// The buttons that open the two cash offers, side by side, `y` above the screen's centre.
void buildCashOfferButtons(Engine& e, GameObject& screen, UIManager& ui, float y);

} // namespace bullride
