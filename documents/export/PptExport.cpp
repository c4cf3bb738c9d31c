// The presentation export job and the result codes of jobs.
#include "base/FolioLog.h"
#include "documents/export/DocExporter.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"

namespace Folio::PptShare {

namespace {

constexpr LPCWSTR kLogTag = L"Folio";

// The export options of a job's bag, with their defaults.
struct ExportSettings {
    CJMStringW strOutputFormat{L"jpg"};
    INT nOutputWidth = 960;
    INT nOutputHeight = 720;
};

ExportSettings ReadSettings(IJMData* pData) {
    ExportSettings settings;
    if (pData == nullptr) return settings;
    BSTR bsFormat = nullptr;
    if (SUCCEEDED(pData->GetString("strOutputFormat", &bsFormat)) && bsFormat != nullptr)
        settings.strOutputFormat = CJMStringW(bsFormat);
    SysFreeString(bsFormat);
    pData->GetInt("nOutputWidth", &settings.nOutputWidth);
    pData->GetInt("nOutputHeight", &settings.nOutputHeight);
    return settings;
}

}  // namespace

DWORD Hr2Dw(HRESULT hr) {
    if (SUCCEEDED(hr)) return 0;
    if (static_cast<DWORD>(hr) == 0xFFFFFFFFu) return 1;
    if (static_cast<DWORD>(hr) == 0xFFFFFFFEu) return 2;
    FOLIO_LOG(2, kLogTag, L"%s | hr = %x", L"Folio::PptShare::Hr2Dw", static_cast<DWORD>(hr));
    return 3;
}

HRESULT ExportPowerpoint(DWORD dwJobId, const CJMStringW& strSource, const CJMStringW& strDestination,
                         Folio::DocExport::IDocExportSink* pSink, IJMData* pData) {
    const CJMStringW strFolder = CJMStringW(L"OSRoot:") + strDestination;
    if (FS::IsFolder(strFolder)) {
        const BOOL bDeleteFolder = FS::DeleteFolder(strFolder);
        FOLIO_LOG(2, kLogTag, L"%s | bDeleteFolder = %d", L"ExportPowerpoint", bDeleteFolder);
    }
    const ExportSettings settings = ReadSettings(pData);
    MicrosoftOfficeLibrary::Powerpoint::ExportOptions options;
    const HRESULT hr = MicrosoftOfficeLibrary::Powerpoint::Export(
        strSource.GetString(), strDestination.GetString(), settings.strOutputFormat.GetString(),
        static_cast<DWORD>(settings.nOutputWidth), static_cast<DWORD>(settings.nOutputHeight), &options);
    if (SUCCEEDED(hr) && pData != nullptr) {
        pData->SetInt("nExportedSlideSizeType", static_cast<INT>(options.dwSlideSizeType));
        pData->SetInt("nExportedOutputWidth", static_cast<INT>(options.dwOutputWidth));
        pData->SetInt("nExportedOutputHeight", static_cast<INT>(options.dwOutputHeight));
    }
    if (pSink != nullptr) {
        CJMBSTR bsSource(strSource.GetString());
        CJMBSTR bsDestination(strDestination.GetString());
        pSink->OnComplete(dwJobId, bsSource.m_str, bsDestination.m_str, Hr2Dw(hr), pData);
    }
    return hr;
}

}  // namespace Folio::PptShare
