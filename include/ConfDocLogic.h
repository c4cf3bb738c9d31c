// Document, presentation and whiteboard sharing as the rest of the plug-in sees it: the logic
// objects a session builds at start, the questions whether this machine can open a kind of
// document, and the one document exporter of the process.
#pragma once

#include "ConfLogic.h"
#include "hearth/JMString.h"

struct IConfWhiteBoardLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfWhiteBoardLogic, "{9C8B0C81-8245-47EC-8D74-771B8D3279A5}");

struct IConfSingleWhiteBoardLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfSingleWhiteBoardLogic, "{552221AA-C605-4485-8210-50FD70BE3EC7}");

// The key the document share manager is registered under in its session.
FOLIO_DEFINE_GUID(KEY_ConfFolioMgrLogic, "{35B4BBFF-3897-4903-8461-5CBD78472DCC}");

// Kinds of document, by file suffix (0 unknown); 1 to 8 are those an application may be
// registered for (4 needs none).
enum EDocTypeApp : int {
    kDocTypeUnknown = 0,
    kDocTypeWord = 1,
    kDocTypeExcel = 2,
    kDocTypePowerPoint = 3,
    kDocTypeText = 4,
    kDocTypePdf = 5,
    kDocTypeWps = 6,
    kDocTypeDps = 7,
    kDocTypeEt = 8,
    kDocTypeXml = 9,
    kDocTypeHtml = 10,
    kDocTypeHtm = 11,
    kDocTypeMht = 12,
};

// TRUE when an application for that kind of document is registered on the machine.
BOOL IsDocTypeAppInstalled(int nDocType);
// The executable registered for that kind of document (as the registry names it); FALSE when
// none is registered.
BOOL GetDocTypeAppPath(int nDocType, CJMStringW* pstrExe);
// TRUE when the registered word processor is the 2003 release (only "*.doc;" is offered then).
BOOL IsWordOffice11();
// TRUE when the registered spreadsheet program is the 2003 release (only "*.xls;" then).
BOOL IsExcelOffice11();

// The window classes of a presentation program's main window, in the order they are looked for.
inline constexpr LPCWSTR kPowerPointFrameClasses[] = {L"PP12FrameClass", L"PPTFrameClass"};

namespace MicrosoftOfficeLibrary::Powerpoint {

// The export options record given to Export; the program fills the last three fields.
FOLIO_DEFINE_GUID(IID_ExportOptions, "{84CC4110-7FEC-4CE3-B786-18B08A02AC6A}");
struct ExportOptions {
    GUID guidId = IID_ExportOptions;
    DWORD dwReserved = 0;
    DWORD dwSlideSizeType = 0;  // out
    DWORD dwOutputWidth = 0;    // out, pixels
    DWORD dwOutputHeight = 0;   // out, pixels
};

// The installed program's version (0 while unknown); refresh reads it anew. E_INVALIDARG for a
// null output, E_FAIL when the program cannot be started.
HRESULT GetVersion(double* pdblVersion, DWORD dwReserved, BOOL bRefresh);
// The presentation file patterns the installed version opens, as "*.ppt;*.pps;...;", into the
// buffer of *pdwCount characters; *pdwCount receives the length without the zero. Without a
// buffer (or with a capacity of 0) only the length is given; a buffer too small for the list
// and its zero gets nothing and HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER).
HRESULT GetSupportedFileTypes(wchar_t* pszBuffer, DWORD* pdwCount, DWORD dwArgument);
// Starts the program in advance on a thread that keeps it until EndPrestart: 1 when such a
// thread waits already, S_OK when one was started, E_FAIL when no thread could be made.
HRESULT Prestart(DWORD dwMode, DWORD dwArgument);
// The prestart thread: starts the program; with mode 1 (or no parameters) it then waits,
// suspended and holding the program, until EndPrestart; mode 0 (a probe) only finds out the
// availability and version.
DWORD PrestartThread(LPVOID lpParameter);
// Lets the waiting thread go (at most 100 ms are waited for it) and forgets the availability.
void EndPrestart();
// Exports every slide of the presentation as a picture 960 pixels wide into the folder.
HRESULT Export(LPCWSTR pszSource, LPCWSTR pszDestination, LPCWSTR pszFilter, DWORD dwWidth, DWORD dwHeight,
               ExportOptions* pOptions);
// Whether a presentation main window exists; E_INVALIDARG for a null output, else S_OK.
HRESULT IsRunning(BOOL* pbRunning);
// Saves every open presentation; E_FAIL when one could not be saved.
HRESULT SaveAllPresentations();

}  // namespace MicrosoftOfficeLibrary::Powerpoint

namespace Folio::DocExport {

// What the document exporter tells of a job; strings are BSTRs, percent and result 8-bit
// values widened.
struct IDocExportSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnProgress(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwPercent,
                                                 IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnComplete(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwResult,
                                                 IJMData* pData) = 0;
};

// Queue a job on the process's exporter (type 1: a presentation exported to slide pictures,
// or a folder of page pictures packed into a page file); the sink later hears OnComplete on
// the UI thread. A job of the same kind for a source already queued adds nothing. S_OK;
// E_UNEXPECTED when the library holds no exporter.
HRESULT AddExportJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink, IJMData* pData);
HRESULT AddPackJob(BYTE type, LPCWSTR pszSource, LPCWSTR pszDestination, IDocExportSink* pSink, IJMData* pData);

}  // namespace Folio::DocExport

FOLIO_DECLARE_IID(Folio::DocExport::IDocExportSink, "{0CDFBDE5-90A4-447B-B4A1-FE25E76ADD6C}");
