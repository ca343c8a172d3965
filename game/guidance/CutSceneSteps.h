#pragma once
// The steps the cut-scene behaviours share: handing the cut-scene root to the running mission
// controllers and ending the intro through the controller's skip operation, once.
namespace fr {
class GameObject;
}

namespace game::cutscene {

// Makes `root` the cut-scene object of each registered mission controller (both when both exist).
void HandOver(fr::GameObject* root);
// Calls the fire controller's BtnSkipCutScene, else the robot controller's, while the intro still
// plays; false when no controller ended it (none registered, or the intro already ended).
bool EndIntro();

}  // namespace game::cutscene
