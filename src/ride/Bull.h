#pragma once

#include "engine/Component.h"
#include "engine/SingleInstance.h"

#include <vector>

namespace bullride {

class Animation;
class GameObject;

enum class PLAYER_TYPE { player1 = 0, player2 = 1, player3 = 2, player4 = 3 };
enum class ROTATION_DIRECTION { clockWise = 0, antiClockWise = 1 };

// The bull: spins on the spot, jerks at random intervals, and at every landing takes a share
// of the rider's grip and then checks whether the rider holds on.
class Bull : public Component, public SingleInstance<Bull> {
    BULLRIDE_COMPONENT(Bull)
public:
    Bull();

    // Settings of the scene.
    GameObject* cylinderParent = nullptr;
    GameObject* childCylinder = nullptr;
    int reward = 50;
    float stamina = 15.0f;
    float BuckDamage = 30.0f;
    std::vector<GameObject*> ragDoll;
    int playerType = static_cast<int>(PLAYER_TYPE::player1);
    ROTATION_DIRECTION rotationDirection = ROTATION_DIRECTION::clockWise;
    float minTH = 2.0f;
    float maxTH = 3.0f;

    // Run-time state.
    float rotationSpeed = 10.0f;
    GameObject* player = nullptr;
    bool rotate = true;
    bool jurk = false;
    float moveToY = -0.86f;
    float movebackToY = -0.2f;
    float xRot = -20.0f;
    float xRot_Back = 0.0f;
    float timeTh = 1.0f;
    float timer = 0.0f;
    Animation* animation = nullptr;
    Animation* playerAnimation = nullptr;

    void awake() override;
    void start() override;
    void update(float dt) override;

    void UpdateBull();
    void UpdatePlayer();
    void Random_Direction();
    void Jurk(float time);

private:
    void Jurk_Back(float time);
    void Back_To_Zero(float time);
    void MakeParent(float time);
    void Jump_Player(float wait);
    void landingCheck();
    void throwRider();
};

} // namespace bullride
