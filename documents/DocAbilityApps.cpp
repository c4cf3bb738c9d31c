// Which applications this machine has for each kind of document, and whether the registered
// word processor and spreadsheet program are the 2003 release: read from the command lines the
// applications registered.
#include <array>

#include "ConfDocLogic.h"
#include "base/ConfUtilFiles.h"
#include "win/WinReg.h"

namespace {

struct AppKey {
    int nDocType;
    HKEY hRoot;
    LPCWSTR pszKey;
};

// Kinds 6 to 8 are the office suite of another vendor.
const AppKey kAppKeys[] = {
    {kDocTypeWord, HKEY_CLASSES_ROOT, L"Applications\\Winword.exe\\shell\\edit\\command"},
    {kDocTypeExcel, HKEY_CLASSES_ROOT, L"Excel.Addin\\shell\\Open\\command"},
    {kDocTypePowerPoint, HKEY_LOCAL_MACHINE,
     L"SOFTWARE\\Classes\\CLSID\\{91493441-5A91-11CF-8700-00AA0060263B}\\LocalServer32"},
    {kDocTypePdf, HKEY_CLASSES_ROOT, L"acrobat\\shell\\open\\command"},
    {kDocTypeWps, HKEY_CLASSES_ROOT, L"WPS.Document.6\\shell\\open\\command"},
    {kDocTypeDps, HKEY_CLASSES_ROOT, L"WPP.Presentation.6\\shell\\open\\command"},
    {kDocTypeEt, HKEY_CLASSES_ROOT, L"ET.Workbook.6\\shell\\open\\command"},
};

// Kinds every machine shows: text, XML, HTML and web archives.
constexpr int kAlwaysShown[] = {kDocTypeText, kDocTypeXml, kDocTypeHtml, kDocTypeHtm, kDocTypeMht};

// What a value may hold: a command line of at most this many characters.
constexpr std::size_t kValueNameChars = 256;
constexpr std::size_t kValueDataChars = 2048;

const AppKey* KeyOf(int nDocType) {
    for (const AppKey& key : kAppKeys)
        if (key.nDocType == nDocType) return &key;
    return nullptr;
}

// The executable of a value's command line: lower-cased, cut one character after its first
// "exe" (which must not start the text), without double quotes; FALSE when it names none.
BOOL ExecutableOfCommand(CJMStringW strCommand, CJMStringW* pstrExe) {
    strCommand.MakeLower();
    const int nExe = strCommand.Find(L"exe");
    if (nExe <= 0) return FALSE;
    CJMStringW strExe = strCommand.Left(nExe + 4);
    strExe.Replace(L"\"", L"");
    *pstrExe = strExe;
    return TRUE;
}

// The executable named by the first value of the key (in index order) that names one; FALSE
// without the key or such a value.
BOOL RegisteredExecutable(const AppKey& key, CJMStringW* pstrExe) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(key.hRoot, key.pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return FALSE;
    BOOL bFound = FALSE;
    for (DWORD dwIndex = 0; !bFound; ++dwIndex) {
        std::array<wchar_t, kValueNameChars> szName{};
        std::array<wchar_t, kValueDataChars> szData{};
        DWORD cchName = static_cast<DWORD>(szName.size());
        DWORD cbData = static_cast<DWORD>(szData.size() * sizeof(wchar_t));
        DWORD dwType = REG_NONE;
        const LSTATUS status = RegEnumValueW(hKey, dwIndex, szName.data(), &cchName, nullptr, &dwType,
                                             reinterpret_cast<BYTE*>(szData.data()), &cbData);
        if (status == ERROR_MORE_DATA) continue;  // a value too long for a command line
        if (status != ERROR_SUCCESS) break;
        if (dwType != REG_SZ && dwType != REG_EXPAND_SZ) continue;
        szData[std::min<std::size_t>(cbData / sizeof(wchar_t), szData.size() - 1)] = L'\0';
        bFound = ExecutableOfCommand(CJMStringW(szData.data()), pstrExe);
    }
    RegCloseKey(hKey);
    return bFound;
}

BOOL IsOffice11(int nDocType) {
    CJMStringW strExe;
    if (!RegisteredExecutable(*KeyOf(nDocType), &strExe)) return FALSE;
    return strExe.Find(L"office11") > 0 ? TRUE : FALSE;
}

}  // namespace

BOOL IsDocTypeAppInstalled(int nDocType) {
    for (int nShown : kAlwaysShown)
        if (nShown == nDocType) return TRUE;
    const AppKey* pKey = KeyOf(nDocType);
    if (pKey == nullptr) return FALSE;
    CJMStringW strExe;
    if (!RegisteredExecutable(*pKey, &strExe)) return FALSE;
    return ConfUtil::CheckFileExist(strExe);
}

BOOL GetDocTypeAppPath(int nDocType, CJMStringW* pstrExe) {
    const AppKey* pKey = KeyOf(nDocType);
    CJMStringW strExe;
    if (pKey == nullptr || !RegisteredExecutable(*pKey, &strExe)) return FALSE;
    if (pstrExe != nullptr) *pstrExe = strExe;
    return TRUE;
}

BOOL IsWordOffice11() { return IsOffice11(kDocTypeWord); }

BOOL IsExcelOffice11() { return IsOffice11(kDocTypeExcel); }
