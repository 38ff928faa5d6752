#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Picture.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bullride {

class Animation;
class GameObject;
class UIImage;
class UIText;

// The user-interface controller of every scene. One class whose operations belong to several
// subsystems; each group is defined in the folder of its subsystem:
//   menus/UIManagerScreens.cpp    screens, pause, resume, home, exit, store page, pop-ups
//   ride/UIManagerGrip.cpp        grip and stamina controls, tutorial hints, the health bar
//   ride/UIManagerOutcome.cpp     level completion, game over, statistics texts
//   ride/UIManagerSounds.cpp      one-shot sounds and background music
//   menus/UIManagerSelection.cpp  level selection bookkeeping and scene loading
//   menus/UIManagerSettings.cpp   sound and vibration settings, cash and count texts
//   shops/UIManagerRiderUnlock.cpp the second rider's lock
class UIManager : public Component {
    BULLRIDE_COMPONENT(UIManager)
public:
    UIManager();
    ~UIManager() override;

    // --- statics: one value per process ---
    static UIManager* instance;
    static UIManager* Instance() { return instance; }
    static bool gotEnergyOnce;
    static bool vibraion_On;
    static bool soundOn;
    // Back to the values of a fresh start of the application.
    static void resetRunStatics();

    // --- screens (settings) ---
    std::vector<GameObject*> allScreens;
    GameObject* menuScreen = nullptr;
    GameObject* exitScreen = nullptr;
    GameObject* popUpMenu = nullptr;
    GameObject* adConfirmationMenu = nullptr;
    std::array<GameObject*, 2> getCashbtn{nullptr, nullptr};
    GameObject* videoEnergyBtn = nullptr;
    // The game's store page, opened by Rate_Us.
    std::string storePageAddress = "https://example.com/bullride";

    // --- grip and stamina controls ---
    std::array<GameObject*, 3> tutorials{nullptr, nullptr, nullptr};
    GameObject* staminaBtn = nullptr;
    GameObject* holderbtn = nullptr;
    bool bulked = false;
    bool holerBtnDown = false;
    GameObject* player = nullptr;
    bool decreaseHealth = false;
    float decreaseSpeed = 0.25f;
    UIImage* healthBar = nullptr;
    GameObject* totorial1 = nullptr;
    GameObject* totorial2 = nullptr;
    bool once = false;

    // --- level outcome texts ---
    std::vector<UIText*> cashEarnedTxt;
    std::vector<UIText*> energyText;
    bool showCashText = true;
    int rewardOfbull = 0;
    std::vector<UIText*> cashtext;
    std::vector<UIText*> timeSpendToCompleteTxt;
    std::vector<UIText*> timesPlayedTxt;
    std::vector<UIText*> pointsTxt;
    std::vector<UIText*> scoreTxt;
    std::vector<UIText*> totalCash;
    std::vector<UIText*> levelScoreTxt;
    int levelCash = 0;

    // --- sounds ---
    std::vector<AudioClipRef> completed;
    AudioClipRef over;
    AudioClipRef over1;
    std::vector<AudioClipRef> zombiesKilled;

    // --- selection and loading ---
    std::vector<GameObject*> environments;
    std::vector<GameObject*> levels;
    PictureRef environmentLocked;
    std::vector<PictureRef> environmentUnLocked;
    PictureRef levelsLocked;
    std::vector<PictureRef> levelsUnLocked;
    int pagNo = 0;
    GameObject* activePage = nullptr;
    int maxLevels = 4;
    bool showPlayer = true;
    GameObject* allPlayers = nullptr;
    bool isUIScene = false;

    // --- settings and HUD texts ---
    int crushedZombies = 0, redHeadZombies = 0, capedZombies = 0, nonCapedZombies = 0,
        blueShirtZombies = 0;
    int ReqCrushedZombies = 0, ReqRedHeadZombies = 0, ReqCapedZombies = 0;
    bool isCompleted = false;
    bool tragetISpoints = false, zombeeCoun = false, redHeadZombeeCoun = false,
         capedZombeeCoun = false, nonCapedZombeeCoun = false, blueShirtZombeeCoun = false,
         dontLetZombee = false, dontLetZombeeCapZomie = false;
    PictureRef vib_OffState;
    PictureRef vib_OnState;
    UIImage* vibButton = nullptr;
    std::vector<UIText*> cars_text;
    int cashNeedTocrossLevel = 50;
    std::vector<UIText*> cashTxt;
    PictureRef sound_OffState;
    PictureRef sound_OnState;
    UIImage* soundButton = nullptr;

    // --- rider unlock ---
    int priceOfPlayer = 200;
    GameObject* charSel_selBtnp = nullptr;
    std::vector<GameObject*> players;
    std::vector<GameObject*> unlockBtn;
    std::vector<GameObject*> charactersPages;
    GameObject* reqCoinsPopUp = nullptr;

    // --- lifecycle ---
    void awake() override;
    void start() override;
    void update(float dt) override;

    // Screens (menus/UIManagerScreens.cpp).
    void Show_Only_Menu(std::string name);
    void Show_Screen(std::string name);
    void Hide_Screen(std::string name);
    void Show_Menu();
    void Show_Menu_Only();
    void Show_ShopMenu();
    void show_ExitScreen();
    void show_MenuScreen();
    void Exit_Game();
    void Rate_Us();
    void Pause_Btn_Clicked();
    void Pause_Btn();
    void Resume_Btn();
    void Home_Btn();
    void Show_Pop_Up();
    void HidePopUop();
    void Show_VideoConfirmationMenu();
    void Hide_VideoConfirmationMenu();

    // Grip and stamina (ride/UIManagerGrip.cpp).
    void Holder_Btn_Down();
    void Holder_Btn_Up();
    void Increase_Bar();
    void StaminaBtn_Up();
    void Decrease_Bar(bool healthCOndition);
    void Show_Tutorial1();
    void Show_Tutorial2();
    void Show_Tutorial3();
    void Hide_Tutorial();
    void show_Totorial1_Screen();
    void show_Totorial2_Screen();
    void Hide_Totorial1_2_Screen();

    // Level outcome (ride/UIManagerOutcome.cpp).
    void Level_Completed(bool isLastBull, int unlockEnvNo);
    void Game_Over();
    void After_Time();
    void Asign_Text();
    void Refresh_Statistics_Texts();

    // Sounds (ride/UIManagerSounds.cpp).
    void Play_Completed();
    void Play_ZombieKilled();
    void Play_Over();
    void Play_Over1();
    void Play_BackGround();
    void Pause_BackGround();

    // Selection and loading (menus/UIManagerSelection.cpp).
    void Update_Lock_Scenes();
    void Update_SelectedLevel();
    void Start_Game();
    void Retry_Btn(int isPaused);
    void LoadLevel(int levelNo);
    void Next_Level();
    void Play();
    void ContinueBtn();

    // Settings and HUD texts (menus/UIManagerSettings.cpp).
    void Sound_State();
    void SoundBtnClicked();
    void SoundBtn();
    void Vibraion_State();
    void Vib_Btn();
    void Update_Cash(int _cash);
    void Asign_Cash();
    void Update_Cars_Text(int cars);

    // Rider unlock (shops/UIManagerRiderUnlock.cpp).
    void UnLocked_Player();

private:
    void exposeOperations();
    // The health bar's per-frame drain and recovery, and the tutorial's empty-bar hint.
    void updateHealthBar(float dt);
    // The gate of the grip and stamina handlers.
    enum class Gate { Stop, Live, Tutorial };
    Gate gate() const;
    // The scene's GameManager says it is the tutorial; false in scenes without one.
    static bool inTutorial();
    // The rider's PLAYR_GENDER, or -1 without a rider.
    int riderType() const;
    Animation* riderAnimation() const;
    void playRiderClip(const char* girlClip, const char* boyClip);
    int nextLevelToLoad() const;
    // The audio source of the first active object with the tag, if any.
    AudioSource* taggedSource(std::string_view tag) const;
    void playOnOver(const AudioClipRef& clip);

    // Null-safe scene-object helpers shared by the operation groups.
    static bool showing(const GameObject* o);
    static void setShown(GameObject* o, bool shown);
    static void setInteractable(GameObject* o, bool interactable);
    // The object carries a button that is switched off: its events start nothing.
    static bool buttonBlocked(const GameObject* o);
    static void setPicture(UIImage* image, const PictureRef& picture);
    static void writeTexts(const std::vector<UIText*>& texts, const std::string& value);
};

} // namespace bullride
