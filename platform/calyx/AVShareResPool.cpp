/*
 * Keeps numbered textures and font strings in one process-wide pool and hands them out with a
 * reference added. CAVShareResPool holds no data itself: its getters look up the maps in Pool,
 * which the calyx::sim functions fill, change and clear. One mutex guards both maps and the filled
 * flag, and GetInstance yields an object only while that flag is set.
 */
#include "calyx/AVShareResPool.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "calyx/ShareResPoolSim.h"
#include "com/ComPtr.h"
#include "tessel/sim.h"
#include "zk/ZKObject.h"

struct ShareResPoolAccess {
    static CAVShareResPool* Make() { return new CAVShareResPool; }
};

namespace {

struct Pool {
    std::mutex mu;
    bool filled = false;
    std::map<UINT, CJMComPtr<IZKTexture>> textures;
    std::map<UINT, CJMComPtr<IZKFontString>> fonts;
};

Pool& ThePool() {
    // Allocated once and never deleted, so static destruction at process exit does not release the
    // textures and fonts still held.
    static auto* pool = new Pool;
    return *pool;
}

template <typename I>
HRESULT Hand(std::map<UINT, CJMComPtr<I>>& entries, UINT nId, I** ppOut) {
    if (ppOut == nullptr) return E_POINTER;
    *ppOut = nullptr;
    Pool& p = ThePool();
    // The lock covers the AddRef as well: otherwise another thread could erase the entry and drop
    // its last reference between the lookup and the AddRef.
    std::lock_guard<std::mutex> lock(p.mu);
    auto it = entries.find(nId);
    if (it == entries.end() || !it->second) return E_FAIL;
    *ppOut = it->second.p();
    (*ppOut)->AddRef();
    return S_OK;
}

// Distinct, easily told apart colours.
constexpr DWORD kColors[kShareResTextureCount] = {
    0xFF2ECC40u, 0xFFAAAAAAu, 0xFF0074D9u, 0xFFFF851Bu, 0xFFFF4136u, 0xFF01FF70u,
    0xFF85144Bu, 0xFFB10DC9u, 0xFF3D9970u, 0xFF39CCCCu, 0xFFFFDC00u,
};

}  // namespace

CAVShareResPool* CAVShareResPool::GetInstance() {
    // The object outlives ClearShareResPool, so a pointer obtained earlier stays valid; its
    // getters then return E_FAIL until the pool is filled again.
    static CAVShareResPool* instance = ShareResPoolAccess::Make();
    Pool& p = ThePool();
    std::lock_guard<std::mutex> lock(p.mu);
    return p.filled ? instance : nullptr;
}

HRESULT CAVShareResPool::GetTexture(UINT nId, IZKTexture** ppTexture) { return Hand(ThePool().textures, nId, ppTexture); }

HRESULT CAVShareResPool::GetFontString(UINT nId, IZKFontString** ppFontString) {
    return Hand(ThePool().fonts, nId, ppFontString);
}

namespace calyx::sim {

DWORD ShareResColor(UINT nId) { return nId < kShareResTextureCount ? kColors[nId] : 0; }

void SetShareResTexture(UINT nId, HGTEXTURE hTexture) {
    CJMComPtr<IZKTexture> spTexture;
    if (hTexture != nullptr && FAILED(Util::ZK::CreateTextureObject(hTexture, &spTexture))) return;
    Pool& p = ThePool();
    std::lock_guard<std::mutex> lock(p.mu);
    // Set on removal too: a null handle erases the entry, yet the pool counts as filled. A texture
    // object that cannot be created returns earlier and changes nothing.
    p.filled = true;
    // After the swap spTexture holds the replaced texture. It is declared before the lock, so it
    // is released after the mutex is unlocked.
    if (spTexture)
        p.textures[nId].Swap(spTexture);
    else
        p.textures.erase(nId);
}

void SetShareResFontString(UINT nId, const std::wstring& text) {
    CJMComPtr<IZKFontString> spFont;
    if (!text.empty()) {
        if (FAILED(Util::ZK::CreateObject(com::IidOf<IZKFontString>(), com::IidOf<IZKFontString>(), spFont.ppv())) ||
            !spFont)
            return;
        spFont->SetText(text.c_str());
    }
    Pool& p = ThePool();
    std::lock_guard<std::mutex> lock(p.mu);
    p.filled = true;
    if (spFont)
        p.fonts[nId] = spFont;
    else
        p.fonts.erase(nId);
}

void FillShareResPool() {
    for (UINT id = 0; id < kShareResTextureCount; ++id) {
        HGTEXTURE hTexture = Tessel::CreateTexture(16, 16, 0);
        auto* pixels = reinterpret_cast<DWORD*>(Tessel::LockTextureBits(hTexture, nullptr));
        if (pixels == nullptr) continue;
        // Writes 16 * 16 = 256 DWORD pixels as one run, which relies on the rows lying back to
        // back.
        std::fill(pixels, pixels + 16 * 16, kColors[id]);
        Tessel::UnlockTextureBits(hTexture);
        tessel::sim::SetTextureLabel(hTexture, "pool texture " + std::to_string(id));
        SetShareResTexture(id, hTexture);
    }
    SetShareResFontString(kShareResFontAbsent, L"Not joined");
    SetShareResFontString(kShareResFontNoisy, L"Noisy");
}

void ClearShareResPool() {
    std::map<UINT, CJMComPtr<IZKTexture>> textures;
    std::map<UINT, CJMComPtr<IZKFontString>> fonts;
    Pool& p = ThePool();
    {
        // The entries move into the outer maps under the lock and are released when those go out
        // of scope, after unlocking, so no object's release runs while the mutex is held.
        std::lock_guard<std::mutex> lock(p.mu);
        textures.swap(p.textures);
        fonts.swap(p.fonts);
        p.filled = false;
    }
}

}  // namespace calyx::sim
