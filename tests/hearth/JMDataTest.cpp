#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMData.h"

namespace {

constexpr GUID kGuid = com::GuidFromText("{11111111-2222-3333-4444-555555555555}");
constexpr GUID kPresetGuid = com::GuidFromText("{99999999-8888-7777-6666-555555555555}");

// What a get did to a preset out value.
struct Probe {
    HRESULT hr;
    bool untouched;  // the out value still holds the preset
    bool matches;    // the out value holds what the row's setter stored
};

template <class T>
Probe ProbeValue(HRESULT (IJMData::*get)(LPCSTR, T*), IJMData* data, LPCSTR key, T preset, T expected) {
    T out = preset;
    const HRESULT hr = (data->*get)(key, &out);
    return {hr, out == preset, out == expected};
}

template <class I>
Probe ProbeObject(HRESULT (IJMData::*get)(LPCSTR, I**), IJMData* data, LPCSTR key, I* preset, I* expected) {
    I* out = preset;
    const HRESULT hr = (data->*get)(key, &out);
    const Probe p{hr, out == preset, out == expected};
    CJMComPtr<I> owned;
    if (SUCCEEDED(hr)) owned.Attach(out);  // a get hands out its own reference
    return p;
}

struct TypeRow {
    const char* name;
    INT code;
    std::function<HRESULT(IJMData*, LPCSTR)> set;
    std::function<Probe(IJMData*, LPCSTR)> probe;
};

CJMComPtr<IJMData> NewBag() {
    CJMComPtr<IJMData> data = Util::Data::NewData();
    EXPECT_TRUE(data);
    return data;
}

// One row per value type: its setter with a fixed value and a get with a different preset.
class JMDataTypes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Util::Data::CreateJMBuffer(&buffer_));
        ASSERT_TRUE(Util::Data::CreateJMBuffer(&presetBuffer_));
        ASSERT_TRUE(Util::Data::CreateJMBuffer(&object_));
        ASSERT_TRUE(Util::Data::CreateJMData(&child_));
        ASSERT_TRUE(Util::Data::CreateJMData(&presetChild_));
        ASSERT_TRUE(Util::Data::CreateJMArray(&array_));
        ASSERT_TRUE(Util::Data::CreateJMArray(&presetArray_));
        presetText_ = SysAllocString(L"preset");

        IUnknown* object = object_.p();
        IUnknown* presetObject = presetBuffer_.p();
        rows_ = {
            {"bool", JMDT_Bool, [](IJMData* d, LPCSTR k) { return d->SetBool(k, TRUE); },
             [](IJMData* d, LPCSTR k) { return ProbeValue<BOOL>(&IJMData::GetBool, d, k, -1, TRUE); }},
            {"byte", JMDT_Byte, [](IJMData* d, LPCSTR k) { return d->SetByte(k, 0xAB); },
             [](IJMData* d, LPCSTR k) { return ProbeValue<BYTE>(&IJMData::GetByte, d, k, 0x11, 0xAB); }},
            {"word", JMDT_Word, [](IJMData* d, LPCSTR k) { return d->SetWord(k, 0xBEEF); },
             [](IJMData* d, LPCSTR k) { return ProbeValue<WORD>(&IJMData::GetWord, d, k, 7, 0xBEEF); }},
            {"dword", JMDT_DWord, [](IJMData* d, LPCSTR k) { return d->SetDWord(k, 0xFFFFFFF0u); },
             [](IJMData* d, LPCSTR k) { return ProbeValue<DWORD>(&IJMData::GetDWord, d, k, 7, 0xFFFFFFF0u); }},
            {"int", JMDT_Int, [](IJMData* d, LPCSTR k) { return d->SetInt(k, -16); },
             [](IJMData* d, LPCSTR k) { return ProbeValue<INT>(&IJMData::GetInt, d, k, -1, -16); }},
            {"uint64", JMDT_UInt64, [](IJMData* d, LPCSTR k) { return d->SetUInt64(k, 0x123456789ABCDEFull); },
             [](IJMData* d, LPCSTR k) {
                 return ProbeValue<ULONGLONG>(&IJMData::GetUInt64, d, k, 7, 0x123456789ABCDEFull);
             }},
            {"int64", JMDT_Int64, [](IJMData* d, LPCSTR k) { return d->SetInt64(k, -0x123456789ll); },
             [](IJMData* d, LPCSTR k) {
                 return ProbeValue<LONGLONG>(&IJMData::GetInt64, d, k, -1, -0x123456789ll);
             }},
            {"string", JMDT_String, [](IJMData* d, LPCSTR k) { return d->SetString(k, L"text"); },
             [this](IJMData* d, LPCSTR k) {
                 BSTR out = presetText_;
                 const HRESULT hr = d->GetString(k, &out);
                 const Probe p{hr, out == presetText_, out != presetText_ && out != nullptr && std::wstring(out) == L"text"};
                 if (SUCCEEDED(hr)) SysFreeString(out);
                 return p;
             }},
            {"buffer", JMDT_Buffer, [this](IJMData* d, LPCSTR k) { return d->SetBuffer(k, buffer_); },
             [this](IJMData* d, LPCSTR k) {
                 return ProbeObject<IJMBuffer>(&IJMData::GetBuffer, d, k, presetBuffer_, buffer_);
             }},
            {"pointer", JMDT_Ptr, [object](IJMData* d, LPCSTR k) { return d->SetPtr(k, object); },
             [object, presetObject](IJMData* d, LPCSTR k) {
                 return ProbeObject<IUnknown>(&IJMData::GetPtr, d, k, presetObject, object);
             }},
            {"guid", JMDT_GUID, [](IJMData* d, LPCSTR k) { return d->SetGUID(k, kGuid); },
             [](IJMData* d, LPCSTR k) { return ProbeValue<GUID>(&IJMData::GetGUID, d, k, kPresetGuid, kGuid); }},
            {"data", JMDT_Data, [this](IJMData* d, LPCSTR k) { return d->SetData(k, child_); },
             [this](IJMData* d, LPCSTR k) {
                 return ProbeObject<IJMData>(&IJMData::GetData, d, k, presetChild_, child_);
             }},
            {"array", JMDT_Array, [this](IJMData* d, LPCSTR k) { return d->SetArray(k, array_); },
             [this](IJMData* d, LPCSTR k) {
                 return ProbeObject<IJMArray>(&IJMData::GetArray, d, k, presetArray_, array_);
             }},
        };
    }
    void TearDown() override { SysFreeString(presetText_); }

    std::vector<TypeRow> rows_;
    CJMComPtr<IJMBuffer> buffer_, presetBuffer_, object_;
    CJMComPtr<IJMData> child_, presetChild_;
    CJMComPtr<IJMArray> array_, presetArray_;
    BSTR presetText_ = nullptr;
};

TEST_F(JMDataTypes, AGetOfAnotherTypeFailsAndLeavesThePreset) {
    for (const auto& stored : rows_) {
        auto data = NewBag();
        ASSERT_EQ(stored.set(data, "key"), S_OK) << stored.name;
        for (const auto& read : rows_) {
            SCOPED_TRACE(std::string(stored.name) + " read as " + read.name);
            const Probe p = read.probe(data, "key");
            if (&read == &stored) {
                EXPECT_EQ(p.hr, S_OK);
                EXPECT_TRUE(p.matches);
                EXPECT_EQ(data->IsFieldType("key", read.code), S_OK);
            } else {
                EXPECT_EQ(p.hr, E_FAIL);
                EXPECT_TRUE(p.untouched);
                EXPECT_EQ(data->IsFieldType("key", read.code), S_FALSE);
            }
        }
        INT type = JMDT_None;
        EXPECT_EQ(data->GetFieldType("key", &type), S_OK);
        EXPECT_EQ(type, stored.code);
    }
}

TEST_F(JMDataTypes, AMissingKeyReadsAsThePreset) {
    auto data = NewBag();
    ASSERT_EQ(data->SetInt("other", 1), S_OK);
    for (const auto& read : rows_) {
        SCOPED_TRACE(read.name);
        const Probe p = read.probe(data, "missing");
        EXPECT_EQ(p.hr, E_FAIL);
        EXPECT_TRUE(p.untouched);
        EXPECT_EQ(data->IsFieldType("missing", read.code), S_FALSE);
    }
    INT type = 99;
    EXPECT_EQ(data->GetFieldType("missing", &type), E_FAIL);
    EXPECT_EQ(type, 99);
}

TEST_F(JMDataTypes, ASetOfAnotherTypeReplacesTheValue) {
    for (const auto& first : rows_) {
        for (const auto& second : rows_) {
            if (&first == &second) continue;
            SCOPED_TRACE(std::string(first.name) + " replaced by " + second.name);
            auto data = NewBag();
            ASSERT_EQ(first.set(data, "key"), S_OK);
            ASSERT_EQ(second.set(data, "key"), S_OK);
            EXPECT_TRUE(second.probe(data, "key").matches);
            const Probe old = first.probe(data, "key");
            EXPECT_EQ(old.hr, E_FAIL);
            EXPECT_TRUE(old.untouched);
            DWORD count = 0;
            EXPECT_EQ(data->GetFieldCount(&count), S_OK);
            EXPECT_EQ(count, 1u);
        }
    }
}

TEST_F(JMDataTypes, CopyJMDataFieldKeepsTheType) {
    for (const auto& row : rows_) {
        SCOPED_TRACE(row.name);
        auto from = NewBag();
        auto to = NewBag();
        ASSERT_EQ(row.set(from, "key"), S_OK);
        EXPECT_TRUE(Util::Data::CopyJMDataField(from, to, "key", "renamed"));
        EXPECT_TRUE(row.probe(to, "renamed").matches);
        EXPECT_EQ(to->HasField("key"), S_FALSE);
        EXPECT_TRUE(Util::Data::CopyJMDataField(from, to, "key", nullptr));
        EXPECT_TRUE(row.probe(to, "key").matches);
    }
}

TEST(JMData, TypeCodesSixAndSevenTellUnsignedFromSigned) {
    auto data = NewBag();
    data->SetDWord("dwValue", 5);
    data->SetInt("nValue", -5);
    EXPECT_EQ(data->IsFieldType("dwValue", 6), S_OK);
    EXPECT_EQ(data->IsFieldType("dwValue", 7), S_FALSE);
    EXPECT_EQ(data->IsFieldType("nValue", 7), S_OK);
    EXPECT_EQ(data->IsFieldType("nValue", 6), S_FALSE);
    EXPECT_EQ(data->IsFieldType("none", 6), S_FALSE);
    EXPECT_EQ(data->IsFieldType(nullptr, 6), E_POINTER);
}

TEST(JMData, NullKeyOrOutIsRefused) {
    auto data = NewBag();
    data->SetDWord("k", 1);
    DWORD dw = 0;
    CJMBSTR text;
    CJMComPtr<IJMData> child;
    EXPECT_EQ(data->GetDWord(nullptr, &dw), E_POINTER);
    EXPECT_EQ(data->GetDWord("k", nullptr), E_POINTER);
    EXPECT_EQ(data->GetString(nullptr, &text), E_POINTER);
    EXPECT_EQ(data->SetDWord(nullptr, 1), E_POINTER);
    EXPECT_EQ(data->SetString(nullptr, L"x"), E_POINTER);
    EXPECT_EQ(data->NewData("k", nullptr), E_POINTER);
    EXPECT_EQ(data->NewData(nullptr, &child), E_POINTER);
    EXPECT_EQ(data->HasField(nullptr), E_POINTER);
    EXPECT_EQ(data->IsFieldType("k", JMDT_DWord), S_OK);  // the refused calls changed nothing
}

TEST(JMData, KeysAreCaseSensitiveAndListedInFirstSetOrder) {
    auto data = NewBag();
    data->SetInt("b", 1);
    data->SetInt("a", 2);
    data->SetInt("B", 3);
    data->SetString("b", L"replaced");  // keeps its place
    EXPECT_EQ(data->RemoveField("a"), S_OK);
    EXPECT_EQ(data->RemoveField("a"), S_FALSE);
    data->SetInt("c", 4);

    std::vector<std::wstring> names;
    DWORD count = 0;
    ASSERT_EQ(data->GetFieldCount(&count), S_OK);
    for (DWORD i = 0; i < count; ++i) {
        CJMBSTR name;
        ASSERT_EQ(data->GetFieldName(i, &name), S_OK);
        names.emplace_back(name.m_str);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"b", L"B", L"c"}));
    CJMBSTR past(L"preset");
    EXPECT_EQ(data->GetFieldName(count, &past), E_INVALIDARG);
    INT value = 0;
    EXPECT_EQ(data->GetInt("B", &value), S_OK);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(data->GetInt("c", &value), S_OK);  // the index survived the removal
    EXPECT_EQ(value, 4);
}

TEST(JMData, StringsAreCopiedInAndOut) {
    auto data = NewBag();
    std::wstring source = L"first";
    data->SetString("str", source.c_str());
    source[0] = L'X';
    CJMBSTR a, b;
    ASSERT_EQ(data->GetString("str", &a), S_OK);
    ASSERT_EQ(data->GetString("str", &b), S_OK);
    EXPECT_NE(a.m_str, b.m_str);
    EXPECT_STREQ(a, L"first");
    ASSERT_EQ(data->GetString("str", &a), S_OK);  // the old copy is freed by &a
    data->SetString("str", nullptr);
    ASSERT_EQ(data->GetString("str", &a), S_OK);
    EXPECT_EQ(a.Length(), 0u);
}

TEST(JMData, ChildMakersStoreAndHandOutANewChild) {
    auto data = NewBag();
    CJMComPtr<IJMData> child;
    ASSERT_EQ(data->NewData("data", &child), S_OK);
    ASSERT_TRUE(child);
    child->SetInt("n", 9);
    CJMComPtr<IJMData> again;
    ASSERT_EQ(data->GetData("data", &again), S_OK);
    EXPECT_TRUE(again.IsEqualObject(child));

    CJMComPtr<IJMData> fresh;
    ASSERT_EQ(data->NewData("data", &fresh), S_OK);  // replaces with an empty one
    EXPECT_FALSE(fresh.IsEqualObject(child));
    EXPECT_EQ(fresh->HasField("n"), S_FALSE);

    CJMComPtr<IJMArray> list;
    ASSERT_EQ(data->NewArray("arr", &list), S_OK);
    list->AddDWord(3);
    CJMComPtr<IJMArray> sameList;
    ASSERT_EQ(data->GetArray("arr", &sameList), S_OK);
    DWORD count = 0;
    sameList->GetCount(&count);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(data->IsFieldType("arr", JMDT_Array), S_OK);
}

TEST(JMData, ANullChildIsStoredAsNull) {
    auto data = NewBag();
    CJMComPtr<IJMData> child;
    data->NewData("data", &child);
    ASSERT_EQ(data->SetData("data", nullptr), S_OK);
    IJMData* out = child;
    EXPECT_EQ(data->GetData("data", &out), S_OK);
    EXPECT_EQ(out, nullptr);
}

TEST(JMArray, ItemsAreTypedAndIndexed) {
    CJMComPtr<IJMArray> list;
    ASSERT_TRUE(Util::Data::CreateJMArray(&list));
    auto item = NewBag();
    ASSERT_EQ(list->AddData(item), S_OK);
    ASSERT_EQ(list->AddDWord(0xFFFFFFFFu), S_OK);
    ASSERT_EQ(list->AddInt(-2), S_OK);
    ASSERT_EQ(list->AddUInt64(1ull << 40), S_OK);
    ASSERT_EQ(list->AddString(L"s"), S_OK);
    EXPECT_EQ(list->AddData(nullptr), E_POINTER);

    DWORD count = 0;
    list->GetCount(&count);
    ASSERT_EQ(count, 5u);
    const INT types[] = {JMDT_Data, JMDT_DWord, JMDT_Int, JMDT_UInt64, JMDT_String};
    for (DWORD i = 0; i < count; ++i) {
        INT type = JMDT_None;
        EXPECT_EQ(list->GetItemType(i, &type), S_OK);
        EXPECT_EQ(type, types[i]);
    }
    CJMComPtr<IJMData> got;
    ASSERT_EQ(list->GetData(0, &got), S_OK);
    EXPECT_TRUE(got.IsEqualObject(item));
    DWORD dw = 0;
    EXPECT_EQ(list->GetDWord(1, &dw), S_OK);
    EXPECT_EQ(dw, 0xFFFFFFFFu);
    INT n = 0;
    EXPECT_EQ(list->GetInt(2, &n), S_OK);
    EXPECT_EQ(n, -2);
    ULONGLONG u64 = 0;
    EXPECT_EQ(list->GetUInt64(3, &u64), S_OK);
    EXPECT_EQ(u64, 1ull << 40);
    CJMBSTR s;
    EXPECT_EQ(list->GetString(4, &s), S_OK);
    EXPECT_STREQ(s, L"s");

    INT preset = 77;
    EXPECT_EQ(list->GetInt(1, &preset), E_FAIL);  // a DWORD item
    EXPECT_EQ(list->GetInt(99, &preset), E_INVALIDARG);
    EXPECT_EQ(preset, 77);

    EXPECT_EQ(list->RemoveAt(0), S_OK);
    EXPECT_EQ(list->RemoveAt(9), E_INVALIDARG);
    EXPECT_EQ(list->GetDWord(0, &dw), S_OK);
    EXPECT_EQ(list->Clear(), S_OK);
    list->GetCount(&count);
    EXPECT_EQ(count, 0u);
}

TEST(JMBuffer, OwnsOrLendsItsBytes) {
    CJMComPtr<IJMBuffer> buf;
    ASSERT_TRUE(Util::Data::CreateJMBuffer(&buf));
    EXPECT_EQ(buf->GetSize(), 0u);
    const BYTE bytes[] = {1, 2, 3};
    ASSERT_EQ(buf->SetData(bytes, 3), S_OK);
    ASSERT_EQ(buf->Append(bytes, 2), S_OK);
    ASSERT_EQ(buf->GetSize(), 5u);
    EXPECT_EQ(std::vector<BYTE>(buf->GetData(), buf->GetData() + 5), (std::vector<BYTE>{1, 2, 3, 1, 2}));
    ASSERT_EQ(buf->Append(buf->GetData(), 5), S_OK);  // from its own storage
    EXPECT_EQ(buf->GetSize(), 10u);
    EXPECT_EQ(buf->GetData()[9], 2);
    ASSERT_EQ(buf->Resize(12), S_OK);
    EXPECT_EQ(buf->GetData()[11], 0);
    EXPECT_EQ(buf->SetData(nullptr, 1), E_POINTER);
    EXPECT_EQ(buf->Append(nullptr, 1), E_POINTER);

    BYTE lent[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_EQ(buf->Attach(lent, 8), S_OK);
    EXPECT_EQ(buf->GetData(), lent);
    EXPECT_EQ(buf->GetSize(), 8u);
    buf->GetData()[0] = 5;
    EXPECT_EQ(lent[0], 5);
    ASSERT_EQ(buf->Resize(4), S_OK);  // within the lent memory: still lent
    EXPECT_EQ(buf->GetData(), lent);
    ASSERT_EQ(buf->Resize(6), S_OK);
    EXPECT_EQ(lent[5], 0);  // grown bytes read as zero
    ASSERT_EQ(buf->Resize(20), S_OK);  // beyond it: copied into owned storage
    EXPECT_NE(buf->GetData(), lent);
    EXPECT_EQ(buf->GetData()[0], 5);
    EXPECT_EQ(buf->GetData()[19], 0);
    buf->GetData()[1] = 42;
    EXPECT_EQ(lent[1], 9);

    ASSERT_EQ(buf->Attach(lent, 8), S_OK);
    ASSERT_EQ(buf->Detach(), S_OK);
    EXPECT_EQ(buf->GetSize(), 0u);
    EXPECT_EQ(buf->GetData(), nullptr);
    ASSERT_EQ(buf->Append(bytes, 1), S_OK);
    EXPECT_NE(buf->GetData(), lent);
    EXPECT_EQ(buf->Attach(nullptr, 4), E_POINTER);
}

TEST(DataUtil, CreatorsRefuseANullOutPointer) {
    EXPECT_FALSE(Util::Data::CreateJMData(nullptr));
    EXPECT_FALSE(Util::Data::CreateJMArray(nullptr));
    EXPECT_FALSE(Util::Data::CreateJMBuffer(nullptr));
    CJMComPtr<IJMData> data;
    ASSERT_TRUE(Util::Data::CreateJMData(&data));
    DWORD count = 99;
    data->GetFieldCount(&count);
    EXPECT_EQ(count, 0u);
}

TEST(DataUtil, FieldHelpersReportMissesWithoutTouchingTheOutValue) {
    auto data = NewBag();
    data->SetString("strName", L"Ann");
    data->SetDWord("dwId", 3);
    EXPECT_TRUE(Util::Data::HasField(data, "dwId"));
    EXPECT_FALSE(Util::Data::HasField(data, "dwid"));
    EXPECT_FALSE(Util::Data::HasField(nullptr, "dwId"));

    CJMStringW name(L"preset");
    EXPECT_TRUE(Util::Data::GetJMDataStr(data, "strName", name));
    EXPECT_EQ(name, L"Ann");
    name = L"preset";
    EXPECT_FALSE(Util::Data::GetJMDataStr(data, "dwId", name));
    EXPECT_FALSE(Util::Data::GetJMDataStr(data, "missing", name));
    EXPECT_FALSE(Util::Data::GetJMDataStr(nullptr, "strName", name));
    EXPECT_EQ(name, L"preset");

    auto to = NewBag();
    EXPECT_FALSE(Util::Data::CopyJMDataField(data, to, "missing", "x"));
    EXPECT_FALSE(Util::Data::CopyJMDataField(data, nullptr, "dwId", "x"));
    EXPECT_EQ(to->HasField("x"), S_FALSE);
}

}  // namespace
