// The controls of the conference window and of document sharing as the other subsystems
// reach them: the main panel control, the conference toolbar and the share choice window.
// Each is a framework element of its own class; its operations come with the control.
#pragma once

#include "zk/ZKElement.h"

struct IJMCFMainWinCtrl : IUnknown {};
FOLIO_DECLARE_IID(IJMCFMainWinCtrl, "{7D3BE000-2F42-4333-9865-91B2429A52D9}");

struct IJMCFToolbar : IUnknown {};
FOLIO_DECLARE_IID(IJMCFToolbar, "{457A9A1C-5809-491B-B5E2-E7901086E3BD}");

struct ICFFolioChooseWin : IUnknown {};
FOLIO_DECLARE_IID(ICFFolioChooseWin, "{9DE20B6E-B11F-4C7A-894A-73D78E606B12}");
