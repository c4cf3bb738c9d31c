// Host paths of the plug-in's resources and temporary files, whether a file can be shared as a
// document, the document picker, and the presentation program's windows.
//
// Path aliases the host resolves: the plug-in's name followed by "res:" is its resource
// folder; "UserSysWinTemp:" the user's temporary folder; "osroot:" marks a plain path of the
// file system.
#pragma once

#include "ConfSessionID.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

namespace ConfUtil {

// The plug-in's name + "res:" + the relative path.
CJMStringW MakeResPath(LPCWSTR pszRelative);
// The resource prefix + "\\Folio\\".
CJMStringW GetResFolioDir();
// "osroot:" + the host's plain file form of the path.
void ToOsRootPath(CJMStringW& path);
// Replaces the path by the host's plain file form of it.
void ToPureFilePath(CJMStringW& path);
// The plug-in's temporary folder: in its "osroot:" form when bKeepAlias, else as a plain path.
// Fills and returns strDir; creates nothing.
CJMStringW& GetOsRootUserTempDir(CJMStringW& strDir, BOOL bKeepAlias);

// A weak reference shared by count: a flag whose count says how many hold it, and a value.
struct CountedPair {
    LONG volatile* pnCount = nullptr;
    void* pValue = nullptr;
};
// Copies source into target; a non-null flag gains one count (interlocked).
void CountedPairCopy(CountedPair& target, const CountedPair& source);
// The file's size from the host's file status; 0 when it cannot be read.
ULONGLONG GetFileSize(const CJMStringW& path);
// TRUE when the file exists; logs the path and the answer.
BOOL CheckFileExist(const CJMStringW& path);

// The document picker: refuses on a weak machine (the low-quality tip), else lets the user
// choose a presentation, document, spreadsheet, PDF or text file; TRUE (and the chosen path
// into *pstrPath when given) exactly when the user chose one. The third argument is not read.
BOOL StartDiscConf(const tagConfSessionID& sessionID, HWND hParent, DWORD dwReserved, CJMStringW* pstrPath);

namespace DocComm {

// TRUE for an existing file whose extension (compared exactly as written) is a kind of
// document this machine can open, or a text, XML or HTML file.
BOOL IsShareableDocFile(const CJMStringW& path);
// Every presentation share kind (7); E_INVALIDARG for a null output.
HRESULT GetPptSupportType(DWORD* pdwType);

namespace PPT {

// Ends the process of the first presentation program window found (exit code 4); 0.
DWORD KillSlideShowProcess();
// Whether a presentation program window exists; E_INVALIDARG for a null output.
HRESULT HasPowerPointWindow(BOOL* pbHasWindow);
// Saves every presentation open in the presentation program; its HRESULT.
HRESULT SaveAllPresentations();

}  // namespace PPT

}  // namespace DocComm

}  // namespace ConfUtil
