#pragma once
// The state machines of the game's figures and moving parts, built in code and named in
// fr::AnimatorControllerLibrary so scene files can set them on an Animator:
//   "Person": the jointed figure of content/prefabs/people (bones under "Rig": Hips, Hips/Torso,
//             Hips/Torso/Head, Hips/Torso/ArmL|ArmR, LegL, LegR). Layer 0 is locomotion ("Idle",
//             "Walk", "Run", "Carry", and "Running": a freed hostage's run that carries the figure
//             forward at 3.5 m/s when the animator applies root motion), layer 1 the arms' work ("Idle Upper", "Spray", "Axe",
//             "Pick Upper"), drawn over layer 0's arms while it is not "Idle Upper".
//   "Rotor":  one state, "Spin", turning its object about its own Y axis 4 times a second.
//   "Door":   a hinged door whose child "Leaf" rests in "Closed" and swings 100 degrees in 0.8 s
//             in "Open Door" and back in "Close Door".
namespace game {

// Builds the controllers and adds them to the library; calling it again replaces them.
void RegisterCrewAnimations();

}  // namespace game
