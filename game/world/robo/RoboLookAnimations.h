#pragma once
// The state machines of the robot mode's figures, built in code and named in
// fr::AnimatorControllerLibrary so scene files can set them on an Animator:
//   "Robot":   state names only, for RobotRig to read (the rig poses the bones itself): layer 0
//              "Idle", "Pick" (a crouch, back to "Idle" when over), "Death"; layer 1 "Idle Upper",
//              "Pick Upper" (carrying), "Stop Upper" (back to "Idle Upper"), "Spray"; the trigger
//              "GetHit".
//   "Soldier": the soldier of content/prefabs/robo/SoldierLook.json (bones as the people's: Rig,
//              Rig/Hips, Rig/Hips/Torso, .../Head, .../ArmL|ArmR, Rig/LegL|LegR). Layer 0 "Idle",
//              "Walk", "Run", "Fall" (0.8 s, stays down); layer 1 "Idle Upper", "Shoot" (rifle up,
//              recoil). Bools "isRunning" (Idle/Walk <-> Run), "isDead" (any -> Fall, back to
//              Idle when cleared) and "isShooting" (Idle Upper <-> Shoot).
//   "Refugee": the civilians of content/prefabs/robo/Refugee*.json (the same bones). Layer 0
//              "Idle", "Walk" and "Follow" (walking after the robot), "Run", "Carried"; layer 1
//              "Idle Upper", "Wave". Bools "isRunning", "isCarried" (any -> Carried, back to Idle)
//              and "isWaving" (Idle Upper <-> Wave).
namespace game {

// Builds the controllers and adds them to the library; calling it again replaces them.
void RegisterRoboLookAnimations();

}  // namespace game
