// The view of a shared presentation in the conference window, as the controls that hold it
// see it: a view of the video layout. The view's own operations come with its class.
#pragma once

#include "ConfWindowCtrl.h"

struct IJMPptViewCtrl : ICFVideoCtrl {};
FOLIO_DECLARE_IID(IJMPptViewCtrl, "{0C16E531-710A-488D-BE80-0CF83C7D4383}");
