/*
 * Looks up the traffic mover once; one added later goes unnoticed.
 */
#include "game/missions/robo/combat/CarControl.h"

#include "engine/traffic/TrafficCar.h"

namespace game {

void CarControl::OnCreate() { carMover = gameObject().GetComponent<fr::TrafficCar>(); }

}  // namespace game
