// Control surface of the contact chooser: the host's class that makes the panels, what each
// panel was told, and the user who confirms or closes the chooser that is open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace tiller::sim {

// The host's factory of class {93A27090-...}.
FOLIO_EXPORT HRESULT CreateSelectContactPanel(REFIID riid, void** ppv);

// One show of a panel: the flags it was given before, in order, whether it had a sink and a
// parent, the show mode, the options and the last argument.
struct SelectContactShow {
    std::vector<BOOL> flags;
    bool bWithSink = false;
    bool bWithParent = false;
    INT nMode = 0;
    CJMComPtr<IJMData> spOptions;
    INT nArg = 0;
};
FOLIO_EXPORT std::vector<SelectContactShow> SelectContactShows();
// What the next shows answer (S_OK by default); a failed show builds no frame.
FOLIO_EXPORT void SetSelectContactShowResult(HRESULT hr);
// A shown chooser builds its frame ("SelectContactFrame") and tells its sink at once, unless
// this is off; then InitSelectContactFrame does it.
FOLIO_EXPORT void SetSelectContactFrameAtShow(bool atShow);
FOLIO_EXPORT bool InitSelectContactFrame();
// TRUE while a chooser's frame stands.
FOLIO_EXPORT bool IsSelectContactOpen();

// A selection: one field per entry, named so, holding an array of its accounts.
FOLIO_EXPORT CJMComPtr<IJMData> NewSelection(const std::vector<std::pair<std::string, std::vector<DWORD>>>& entries);
// The user confirms the open chooser: its sink hears the selection, then the frame goes.
// False when no chooser is open; the sink's answer in *phrSink.
FOLIO_EXPORT bool ConfirmSelectContact(IJMData* pSelection, HRESULT* phrSink = nullptr);
// The user closes the open chooser without confirming: its frame goes.
FOLIO_EXPORT bool CloseSelectContact();

FOLIO_EXPORT void ResetSelectContact();

}  // namespace tiller::sim
