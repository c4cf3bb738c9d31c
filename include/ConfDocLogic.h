// Document, presentation and whiteboard sharing as the rest of the plug-in sees it: the logic
// objects a session builds at start, the questions whether this machine can open a kind of
// document, and the one document exporter of the process.
#pragma once

#include "ConfLogic.h"

struct IConfWhiteBoardLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfWhiteBoardLogic, "{9C8B0C81-8245-47EC-8D74-771B8D3279A5}");

struct IConfSingleWhiteBoardLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfSingleWhiteBoardLogic, "{552221AA-C605-4485-8210-50FD70BE3EC7}");

// The key the document share manager is registered under in its session.
FOLIO_DEFINE_GUID(KEY_ConfFolioMgrLogic, "{35B4BBFF-3897-4903-8461-5CBD78472DCC}");

// Kinds of document an application may be registered for.
enum EDocTypeApp : int {
    kDocTypeWord = 1,
    kDocTypeExcel = 2,
    kDocTypePowerPoint = 3,
    kDocTypePdf = 5,
};

// TRUE when an application for that kind of document is registered on the machine.
BOOL IsDocTypeAppInstalled(int nDocType);
// TRUE when the registered word processor is the 2003 release (only "*.doc;" is offered then).
BOOL IsWordOffice11();
// TRUE when the registered spreadsheet program is the 2003 release (only "*.xls;" then).
BOOL IsExcelOffice11();

// The window classes of a presentation program's main window, in the order they are looked for.
inline constexpr LPCWSTR kPowerPointFrameClasses[] = {L"PP12FrameClass", L"PPTFrameClass"};

namespace MicrosoftOfficeLibrary::Powerpoint {

// Whether a presentation main window exists; E_INVALIDARG for a null output, else S_OK.
HRESULT IsRunning(BOOL* pbRunning);

}  // namespace MicrosoftOfficeLibrary::Powerpoint

// The process-wide document exporter, built while the library loads and destroyed at unload.
class CDocExporter;
