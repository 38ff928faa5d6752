/*
 * Runs a scene's user interface: construction sets defaults and registers the operations by name,
 * awake() publishes the object as the instance, start() fits the scene to the stored state, and
 * update() hands the frame time to the health bar. Scene index 0 is taken as the menu, where
 * start() refreshes the locks; elsewhere it looks up the rider that riderType() and
 * riderAnimation() read. The static flags outlive a controller and so carry over between scenes.
 * The small helpers at the end accept null, so a scene may leave references unset.
 */
#include "menus/UIManager.h"

#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "ride/GameManager.h"
#include "ride/Player.h"
#include "state/SavedKeys.h"

#include <string>

namespace bullride {

// Null before the first awake() and after the current controller is destroyed, so callers have to
// check it.
UIManager* UIManager::instance = nullptr;
// While this is set, start() disables videoEnergyBtn in scenes other than index 0.
bool UIManager::gotEnergyOnce = false;
bool UIManager::vibraion_On = true;
bool UIManager::soundOn = true;

// The instance pointer is left alone: awake() and the destructor manage it, and clearing it here
// would cut off a controller still in its scene.
void UIManager::resetRunStatics() {
    gotEnergyOnce = false;
    vibraion_On = true;
    soundOn = true;
}

UIManager::UIManager() {
    // Numeric defaults a scene may override; restated here so the constructor is the one place
    // that shows what a scene starts from.
    showCashText = true;
    priceOfPlayer = 200;
    decreaseSpeed = 0.25f;
    // nextLevelToLoad() compares the stored Completed_Levels with this: 4 loads scene 4, while 5
    // switches to the stored LoadedLevel.
    maxLevels = 4;
    cashNeedTocrossLevel = 50;
    // When false, Select_Player() returns before switching any rider model.
    showPlayer = true;
    rewardOfbull = 0;
    levelCash = 0;
    pagNo = 0;
    exposeOperations();
}

// Another controller may have taken over the instance before this one is destroyed; the comparison
// keeps its pointer from being wiped.
UIManager::~UIManager() {
    if (instance == this)
        instance = nullptr;
}

// Callers find an operation by the string, not by the method, so renaming a method must leave its
// string as it is or change the callers too.
void UIManager::exposeOperations() {
    expose("Show_Only_Menu", &UIManager::Show_Only_Menu);
    expose("Show_Screen", &UIManager::Show_Screen);
    expose("Hide_Screen", &UIManager::Hide_Screen);
    expose("Show_Menu", &UIManager::Show_Menu);
    expose("Show_Menu_Only", &UIManager::Show_Menu_Only);
    expose("Show_ShopMenu", &UIManager::Show_ShopMenu);
    expose("show_ExitScreen", &UIManager::show_ExitScreen);
    expose("show_MenuScreen", &UIManager::show_MenuScreen);
    expose("Exit_Game", &UIManager::Exit_Game);
    expose("Rate_Us", &UIManager::Rate_Us);
    expose("Pause_Btn_Clicked", &UIManager::Pause_Btn_Clicked);
    expose("Pause_Btn", &UIManager::Pause_Btn);
    expose("Resume_Btn", &UIManager::Resume_Btn);
    expose("Home_Btn", &UIManager::Home_Btn);
    expose("Show_Pop_Up", &UIManager::Show_Pop_Up);
    expose("HidePopUop", &UIManager::HidePopUop);
    expose("Show_VideoConfirmationMenu", &UIManager::Show_VideoConfirmationMenu);
    expose("Hide_VideoConfirmationMenu", &UIManager::Hide_VideoConfirmationMenu);

    expose("Holder_Btn_Down", &UIManager::Holder_Btn_Down);
    expose("Holder_Btn_Up", &UIManager::Holder_Btn_Up);
    expose("Increase_Bar", &UIManager::Increase_Bar);
    expose("StaminaBtn_Up", &UIManager::StaminaBtn_Up);
    expose("Decrease_Bar", &UIManager::Decrease_Bar);
    expose("Show_Tutorial1", &UIManager::Show_Tutorial1);
    expose("Show_Tutorial2", &UIManager::Show_Tutorial2);
    expose("Show_Tutorial3", &UIManager::Show_Tutorial3);
    expose("Hide_Tutorial", &UIManager::Hide_Tutorial);
    expose("show_Totorial1_Screen", &UIManager::show_Totorial1_Screen);
    expose("show_Totorial2_Screen", &UIManager::show_Totorial2_Screen);
    expose("Hide_Totorial1_2_Screen", &UIManager::Hide_Totorial1_2_Screen);

    // The cash-target completion calls this by name with no arguments; scripts and controls
    // pass the two (unused) arguments.
    const Operation withArgs = makeOperation(this, &UIManager::Level_Completed);
    // The lambda holds its own copy of withArgs, since the local is gone by the time the operation
    // is called.
    expose("Level_Completed", [this, withArgs](const std::vector<std::string>& args) {
        if (args.empty()) {
            Level_Completed(false, 0);
            return std::string();
        }
        return withArgs(args);
    });
    expose("Game_Over", &UIManager::Game_Over);
    expose("After_Time", &UIManager::After_Time);
    expose("Asign_Text", &UIManager::Asign_Text);
    expose("Refresh_Statistics_Texts", &UIManager::Refresh_Statistics_Texts);

    expose("Play_Completed", &UIManager::Play_Completed);
    expose("Play_ZombieKilled", &UIManager::Play_ZombieKilled);
    expose("Play_Over", &UIManager::Play_Over);
    expose("Play_Over1", &UIManager::Play_Over1);
    expose("Play_BackGround", &UIManager::Play_BackGround);
    expose("Pause_BackGround", &UIManager::Pause_BackGround);

    expose("Update_Lock_Scenes", &UIManager::Update_Lock_Scenes);
    expose("Update_SelectedLevel", &UIManager::Update_SelectedLevel);
    expose("Start_Game", &UIManager::Start_Game);
    expose("Retry_Btn", &UIManager::Retry_Btn);
    expose("LoadLevel", &UIManager::LoadLevel);
    expose("Next_Level", &UIManager::Next_Level);
    expose("Play", &UIManager::Play);
    expose("ContinueBtn", &UIManager::ContinueBtn);

    expose("Sound_State", &UIManager::Sound_State);
    expose("SoundBtnClicked", &UIManager::SoundBtnClicked);
    expose("SoundBtn", &UIManager::SoundBtn);
    expose("Vibraion_State", &UIManager::Vibraion_State);
    expose("Vib_Btn", &UIManager::Vib_Btn);
    expose("Update_Cash", &UIManager::Update_Cash);
    expose("Asign_Cash", &UIManager::Asign_Cash);
    expose("Update_Cars_Text", &UIManager::Update_Cars_Text);

    expose("UnLocked_Player", &UIManager::UnLocked_Player);
}

// The controller that wakes last becomes the instance, replacing any earlier one.
void UIManager::awake() {
    instance = this;
}

void UIManager::start() {
    Engine& e = engine();
    const bool menu = e.activeSceneIndex() == 0;

    Sound_State();
    // Has to come before the test below: in the menu the flag is already false there, so the
    // button is not disabled.
    if (menu)
        gotEnergyOnce = false;
    // The video-paid retry is used up until the player has been back to the menu.
    if (gotEnergyOnce)
        setInteractable(videoEnergyBtn, false);
    // A pause left over from the previous scene ends here.
    e.setTimeScale(1.0f);
    // With no cash stored yet, the default makes the texts read "0".
    writeTexts(cashtext, std::to_string(e.store().getInt(keys::Cash, 0)));
    if (!menu)
        player = e.findWithTag("Player");
    else
        Update_Lock_Scenes();
    UnLocked_Player();

    // On a first start the key reads 0, is set to 1 and scene 10 is loaded; on the next menu visit
    // it reads 1 and the menu stays.
    if (menu && e.store().getInt(keys::TutorialShown, 0) == 0) {
        // Stored before the load so the tutorial is entered once per installation.
        e.store().setInt(keys::TutorialShown, 1);
        e.loadScene(10);
    }
}

void UIManager::update(float dt) {
    updateHealthBar(dt);
}

// --- helpers shared by the operation groups ---

bool UIManager::inTutorial() {
    // A scene without a GameManager counts as not being the tutorial.
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->isTotorial;
}

// Gives -1 both when there is no rider and when no Player component is found on it, so check for
// -1 before using the result as an index.
int UIManager::riderType() const {
    if (player == nullptr)
        return -1;
    const Player* p = player->getInChildren<Player>();
    return p ? p->playerType : -1;
}

Animation* UIManager::riderAnimation() const {
    return player ? player->getInChildren<Animation>() : nullptr;
}

// Goes by the whole hierarchy: an object that is itself active but sits under an inactive parent
// does not count as showing.
bool UIManager::showing(const GameObject* o) {
    return o != nullptr && o->activeInHierarchy();
}

void UIManager::setShown(GameObject* o, bool shown) {
    if (o)
        o->setActive(shown);
}

// An object without a UIButton is left unchanged.
void UIManager::setInteractable(GameObject* o, bool interactable) {
    if (o == nullptr)
        return;
    if (auto* button = o->get<UIButton>())
        button->interactable = interactable;
}

// Only a button that exists and is not interactable blocks; a missing object or one without a
// UIButton does not.
bool UIManager::buttonBlocked(const GameObject* o) {
    if (o == nullptr)
        return false;
    const UIButton* button = o->get<UIButton>();
    return button != nullptr && !button->interactable;
}

void UIManager::setPicture(UIImage* image, const PictureRef& picture) {
    // A scene that gives no picture keeps the one it was built with.
    if (image && picture)
        image->picture = picture;
}

// Every text in the list gets the same value, and null entries are skipped.
void UIManager::writeTexts(const std::vector<UIText*>& texts, const std::string& value) {
    for (UIText* t : texts)
        if (t)
            t->text = value;
}

} // namespace bullride
