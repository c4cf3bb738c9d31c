// The monitor queries and the member-list lookup of the panels (base/MonitorUtil.h,
// base/ZKHelpers.h).
#pragma once

#include "base/MonitorUtil.h"
#include "base/ZKHelpers.h"
