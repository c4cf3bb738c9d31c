// CDocAbility: the process-wide helper that turns the file a document share session shows into
// something its web view can load. It knows a file's kind by its suffix, has word-processor
// and spreadsheet files exported as web pages by automation into "GlobalSysTemp:\Folio" (the
// answer comes back to its hidden message window), passes the other shown kinds through as
// they are, and tells the session through IDocAbilitySink. UI thread only.
#pragma once

#include "ConfDocLogic.h"
#include "IDocAbilitySink.h"
#include "com/ComPtr.h"
#include "hearth/JMString.h"
#include "win/WinUser.h"

class CDocAbility {
public:
    // Export formats asked of the word processor (PDF when a PDF viewer is registered, else a
    // web page) and of the spreadsheet program (a web page).
    static constexpr DWORD kWordFormatPdf = 17;
    static constexpr DWORD kWordFormatHtml = 8;
    static constexpr DWORD kExcelFormatHtml = 44;

    // Built on first use (with its message window), destroyed at process exit.
    static CDocAbility* GetInstance();

    ~CDocAbility();
    CDocAbility(const CDocAbility&) = delete;
    CDocAbility& operator=(const CDocAbility&) = delete;

    // When the path differs from the one held (ignoring case): CloseFile, keep the path, forget
    // the awaited export, work out the kind; TRUE. Else FALSE and nothing changes.
    BOOL SetFilePath(const CJMStringW& strPath);
    const CJMStringW& GetFilePath() const { return m_strFilePath; }
    // The kind of the file held (EDocTypeApp), worked out first while it is 0.
    int GetDocType();
    // The kind of any path: its text after the last dot, without regard to case.
    static int GetDocType(const CJMStringW& strPath);

    // Null: FALSE. Else keeps the sink and opens the file held (DoOpenFile): word-processor and
    // spreadsheet files start an export whose answer comes later; text, PDF, XML and web pages
    // are answered at once with TRUE, every other kind at once with FALSE.
    BOOL OpenFile(IDocAbilitySink* pSink);
    // Forgets the file, deletes the temporary folder, releases the sink.
    void CloseFile();

    static BOOL CheckFileExist(const CJMStringW& strPath);
    static BOOL IsDocTypeAppInstalled(int eDocType);
    static BOOL IsWordOffice11();
    static BOOL IsExcelOffice11();

    // Start an export of the file held into the emptied temporary folder; FALSE (the sink is
    // not called) without the file, the folder or the export thread.
    BOOL AsyncExportWordAsFormat(DWORD eExpFmt);
    BOOL AsyncExportExcelAsFormat(DWORD eExpFmt);
    // The export thread's answer, through the message window. An answer for another path than
    // the awaited one (a late answer for an earlier file) is dropped.
    void OnExportResult(BOOL bResult, const CJMStringW& strOutFilePath);

    HWND GetMessageWindow() const { return m_hMsgWnd; }
    // The full path of the export awaited; empty when none.
    const CJMStringW& GetExportPath() const { return m_strExpFilePath; }
    // The temporary folder's host path, "GlobalSysTemp:\Folio".
    static CJMStringW GetTempDirectory();

private:
    CDocAbility();

    void CreateMessageWindow();
    static LRESULT CALLBACK MessageWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    BOOL DoOpenFile();
    // The export of either program: the name rule, the log texts, the thread.
    BOOL AsyncExportAsFormat(int eDocType, DWORD eExpFmt);
    // The folder's real path after creating it (emptied first when bClear); empty on failure.
    CJMStringW CreateTempDirectory(BOOL bClear);
    void DeleteTempDirectory();

    HWND m_hMsgWnd = nullptr;
    CJMStringW m_strFilePath;
    CJMStringW m_strExpFilePath;
    int m_eDocType = kDocTypeUnknown;
    CJMComPtr<IDocAbilitySink> m_spSink;
};
