// CJMComPtr: owns one reference to a COM interface.
#pragma once

#include <type_traits>
#include <utility>

#include "com/Unknown.h"

template <class T>
class CJMComPtr {
public:
    CJMComPtr() = default;
    CJMComPtr(std::nullptr_t) {}
    CJMComPtr(T* p) : p_(p) {
        if (p_ != nullptr) p_->AddRef();
    }
    CJMComPtr(const CJMComPtr& other) : CJMComPtr(other.p_) {}
    CJMComPtr(CJMComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    // Only the upward conversion; another interface is asked for with QueryInterface.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    CJMComPtr(const CJMComPtr<U>& other) : CJMComPtr(static_cast<T*>(other.p())) {}
    ~CJMComPtr() { Release(); }

    CJMComPtr& operator=(const CJMComPtr& other) {
        CJMComPtr(other).Swap(*this);
        return *this;
    }
    CJMComPtr& operator=(CJMComPtr&& other) noexcept {
        CJMComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    CJMComPtr& operator=(T* p) {
        CJMComPtr(p).Swap(*this);
        return *this;
    }
    CJMComPtr& operator=(std::nullptr_t) {
        Release();
        return *this;
    }

    // The address serves as an out parameter: what was held is released first.
    T** operator&() {
        Release();
        return &p_;
    }
    // For out parameters typed void**.
    void** ppv() {
        Release();
        return reinterpret_cast<void**>(&p_);
    }

    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    T* p() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    void Release() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    // Takes over a reference the caller already owns.
    void Attach(T* p) {
        Release();
        p_ = p;
    }
    T* Detach() { return std::exchange(p_, nullptr); }
    // Hands out a new reference through an out parameter.
    HRESULT CopyTo(T** pp) const {
        if (pp == nullptr) return E_POINTER;
        *pp = p_;
        if (p_ != nullptr) p_->AddRef();
        return S_OK;
    }
    // Asks the held object for another interface.
    template <class Q>
    HRESULT QueryInterface(Q** pp) const {
        if (pp == nullptr) return E_POINTER;
        *pp = nullptr;
        if (p_ == nullptr) return E_POINTER;
        return p_->QueryInterface(com::IidOf<Q>(), reinterpret_cast<void**>(pp));
    }
    bool IsEqualObject(IUnknown* other) const;

    void Swap(CJMComPtr& other) noexcept { std::swap(p_, other.p_); }

private:
    T* p_ = nullptr;
};

namespace com {

// Queries `from` for Q; an empty pointer when it has no such interface.
template <class Q, class T>
CJMComPtr<Q> QueryTo(T* from) {
    CJMComPtr<Q> out;
    if (from != nullptr) from->QueryInterface(IidOf<Q>(), out.ppv());
    return out;
}

}  // namespace com

template <class T>
bool CJMComPtr<T>::IsEqualObject(IUnknown* other) const {
    if (p_ == nullptr || other == nullptr) return p_ == nullptr && other == nullptr;
    auto a = com::QueryTo<IUnknown>(p_);
    auto b = com::QueryTo<IUnknown>(other);
    return a.p() == b.p();
}
