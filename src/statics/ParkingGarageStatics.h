#pragma once
#include "platform/core/ProcessValue.h"

// The scene hand-over values of the car park game (games/), here so that the garage opener
// (props/), built before it, can read inCar; ParkingGarage derives from this struct.
struct ParkingGarageStatics {
  // A character is at the wheel.
  static inline ProcessValue<bool> inCar{false};
  // Position in the car park's `characters` of the character at the wheel; 0 when nobody drives.
  static inline ProcessValue<int> val{0};
  // The car is driving from the street into the car park.
  static inline ProcessValue<bool> inGarage{false};
  // The car is driving from the car park out to the street.
  static inline ProcessValue<bool> OutOfGarage{false};
};
