// The one list of bm2002's screens and calculators, above every topic
// folder: no base names a concrete screen, so a new screen or calculator
// touches only its own folder and the lists in Catalogue.cpp.
#pragma once

#include <vector>

#include "screens/framework/GridCalculator.h"
#include "screens/framework/ScreenRegistry.h"
#include "screens/framework/TableScreen.h"

// Every table screen of the program, in screen id order.
const std::vector<TTableScreenInfo>& TableScreens();
// Every grid calculator of the program, for the tests and the help topics.
const std::vector<const TGridCalcInfo*>& GridCalculators();
// Registers every screen class of the program under its class name: the
// section pages, the facsimile page screens, the table screens and the
// review screens.
void RegisterScreenClasses(TScreenRegistry& Registry);
