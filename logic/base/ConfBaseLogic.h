// The logic base lives in include/ (TConfBaseLogic.h), where the share logics of the screen and
// document subsystems reach it too; this name stays for the logic classes that include it.
#pragma once

#include "TConfBaseLogic.h"
