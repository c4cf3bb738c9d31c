// What the page-file tests share: a temporary folder that the host's temporary aliases point
// at, JPEG pictures made and decoded with the JPEG library itself, files as byte vectors, and
// the host fixture with image objects on offer.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ConfDocLogic.h"
#include "FolioAbility.h"
#include "HostFixture.h"
#include "com/ComObject.h"
#include "com/ComTypes.h"
#include "win/WinTypes.h"

namespace folio::test {

using Bytes = std::vector<BYTE>;

// A fresh folder under the machine's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::wstring WPath() const { return std::wstring(m_path.begin(), m_path.end()); }
    // The path of a name inside it.
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::wstring WFile(const std::string& name) const {
        const std::string f = File(name);
        return std::wstring(f.begin(), f.end());
    }

private:
    std::string m_path;
};

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
bool Exists(const std::string& path);
// Files in a folder (names only).
std::vector<std::string> FilesIn(const std::string& folder);

struct Decoded {
    int width = 0;
    int height = 0;
    Bytes rgb;
};
// A JPEG picture of that size whose pixels depend on the seed.
Bytes MakeJpeg(int width, int height, int seed);
// The JPEG library's decoding of a picture; width 0 when it is no JPEG.
Decoded DecodeJpeg(const Bytes& jpeg);

// The little-endian u32 at an offset.
DWORD U32At(const Bytes& bytes, std::size_t at);
void PutU32(Bytes& bytes, std::size_t at, DWORD value);

// A complete page file of these page pictures, each record stored uncompressed by zlib so
// that its size follows the picture's; `offsets` (optional) receives each record's position.
Bytes BuildPageFile(const std::vector<Bytes>& pictures, std::vector<DWORD>* offsets = nullptr);
// A JPEG picture followed by `bytes` of noise (which a decoder stops before).
Bytes PaddedJpeg(int seed, std::size_t bytes);

// A download sink that writes down what it hears.
class CRecordingDownloadSink : public com::CComObjectRootEx, public IDocDownloadSink {
public:
    FOLIO_COM_MAP(CRecordingDownloadSink, IDocDownloadSink)
    struct Heard {
        bool complete = false;
        int page = 0;
        DWORD value = 0;  // percent or code
        bool texture = false;
    };
    HRESULT STDMETHODCALLTYPE OnDocDownloadProgress(int nPage, DWORD dwPercent, IJMData* pData) override {
        return Note(false, nPage, dwPercent, pData);
    }
    HRESULT STDMETHODCALLTYPE OnDocDownloadComplete(int nPage, DWORD dwCode, IJMData* pData) override {
        return Note(true, nPage, dwCode, pData);
    }
    // Completions of that page, and whether any came with its picture.
    std::size_t Completions(int nPage) const;
    bool CompletedWithTexture(int nPage) const;

    std::vector<Heard> heard;

private:
    HRESULT Note(bool complete, int page, DWORD value, IJMData* data);
};
using DownloadSinkPtr = CJMComPtr<com::CComObjectNoLock<CRecordingDownloadSink>>;
inline DownloadSinkPtr NewDownloadSink() {
    DownloadSinkPtr sink;
    com::MakeObject(sink);
    return sink;
}

// An export sink that writes down what it hears, and on which thread.
class CRecordingExportSink : public com::CComObjectRootEx, public Folio::DocExport::IDocExportSink {
public:
    FOLIO_COM_MAP(CRecordingExportSink, Folio::DocExport::IDocExportSink)
    struct Report {
        bool complete = false;
        DWORD dwJobId = 0;
        std::wstring source;
        std::wstring destination;
        DWORD dwValue = 0;  // percent or result
        IJMData* pData = nullptr;
        DWORD dwThreadId = 0;
    };
    HRESULT STDMETHODCALLTYPE OnProgress(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwPercent,
                                         IJMData* pData) override {
        return Note(false, dwJobId, bsSource, bsDestination, dwPercent, pData);
    }
    HRESULT STDMETHODCALLTYPE OnComplete(DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwResult,
                                         IJMData* pData) override {
        return Note(true, dwJobId, bsSource, bsDestination, dwResult, pData);
    }
    std::vector<Report> Reports() {
        std::lock_guard<std::mutex> lock(m_mu);
        return m_reports;
    }

private:
    HRESULT Note(bool complete, DWORD id, BSTR src, BSTR dst, DWORD value, IJMData* data) {
        std::lock_guard<std::mutex> lock(m_mu);
        m_reports.push_back({complete, id, src ? src : L"", dst ? dst : L"", value, data, GetCurrentThreadId()});
        return S_OK;
    }
    std::mutex m_mu;
    std::vector<Report> m_reports;
};
using RecordingSinkPtr = CJMComPtr<com::CComObjectNoLock<CRecordingExportSink>>;
inline RecordingSinkPtr NewRecordingSink() {
    RecordingSinkPtr sink;
    com::MakeObject(sink);
    return sink;
}

// The host fixture with the temporary aliases on a fresh folder, image objects offered by the
// core, the debugger output and the write limits cleared.
class PageFileFixture : public folio::testkit::HostFixture {
protected:
    PageFileFixture();
    ~PageFileFixture() override;

    // The plug-in's temporary document folder as the test sees it.
    std::string TempDocFolder() const { return m_temp.File("Folio"); }

    TempDir m_temp;
    TempDir m_work;
};

}  // namespace folio::test
