#pragma once
// What a vehicle is asked to do in one physics step.
namespace fr {

struct VehicleInput {
  float throttle = 0.0f;  // -1..1: forward drive, negative drives backwards
  float brake = 0.0f;     // 0..1: service brake on all wheels
  float steer = 0.0f;     // -1..1: negative left, positive right
  bool handbrake = false; // locks the rear wheels
};

}  // namespace fr
