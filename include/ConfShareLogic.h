// The screen-sharing logic objects a session builds at start: the share-screen logic and the
// receiving side's sub-video render. The session relies only on the logic-object contract.
#pragma once

#include "ConfLogic.h"

// Implemented by both share logics (screen and document); never a key a session hands out.
struct IConfSubVideoLogicBase : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfSubVideoLogicBase, "{95654410-84F5-4B45-9183-C246EA742A73}");

struct IConfSubVideoRenderLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfSubVideoRenderLogic, "{C0710400-2B8D-4528-869C-AC29AD8C1FE2}");

// The key the share-screen logic is registered under in its session.
FOLIO_DEFINE_GUID(KEY_ConfShareScreenLogic, "{26C6C55C-BB04-4882-A932-7D54519FF1BD}");
