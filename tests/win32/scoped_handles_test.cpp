// The scoped handles give back what they hold exactly once, on Wine's real
// GDI: a deleted object is gone, a selection is undone, a moved-from owner
// gives back nothing.
#include "win32/system/scoped_handles.h"

#include <gtest/gtest.h>

#include <utility>

namespace pokona {
namespace {

bool Exists(HGDIOBJ object) { return GetObjectType(object) != 0; }

HFONT MakeFont() { return CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"); }

TEST(ScopedGdiObject, DeletesWhatItHoldsOnceWhetherEndedResetOrMoved) {
    HBRUSH ended = CreateSolidBrush(RGB(1, 2, 3));
    { ScopedGdiObject<HBRUSH> owner(ended); }
    EXPECT_FALSE(Exists(ended));

    HBRUSH first = CreateSolidBrush(RGB(4, 5, 6));
    HBRUSH second = CreateSolidBrush(RGB(7, 8, 9));
    {
        ScopedGdiObject<HBRUSH> owner(first);
        owner.Reset(second);
        EXPECT_FALSE(Exists(first));
        EXPECT_TRUE(Exists(second));

        ScopedGdiObject<HBRUSH> moved(std::move(owner));
        EXPECT_FALSE(owner);
        EXPECT_EQ(moved.Get(), second);
    }
    EXPECT_FALSE(Exists(second));
}

TEST(ScopedSelection, PutsBackTheObjectItReplacedBeforeTheObjectIsDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    HFONT font = MakeFont();
    {
        ScopedGdiObject<HFONT> owned(font);
        ScopedSelection selected(dc, font);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), original);
    EXPECT_FALSE(Exists(font));

    // Assigning a new selection undoes the old one first; a moved-from
    // selection undoes nothing.
    HFONT a = MakeFont();
    HFONT b = MakeFont();
    {
        ScopedSelection selection(dc, a);
        selection = ScopedSelection();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), original);
        selection = ScopedSelection(dc, b);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), b);
        ScopedSelection moved(std::move(selection));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), b);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), original);
    DeleteObject(a);
    DeleteObject(b);
    DeleteDC(dc);
}

// An interface that counts its references, to see ComPtr release it.
class Counted : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    ULONG references = 1;
};

TEST(ComPtr, ReleasesTheInterfaceItWasHandedOnce) {
    Counted object;
    {
        ComPtr<IUnknown> pointer;
        *&pointer = &object;  // as a call that fills the slot does
        EXPECT_EQ(pointer.Get(), &object);
        pointer.Reset();
        EXPECT_EQ(object.references, 0u);
        EXPECT_EQ(pointer.Get(), nullptr);
    }
    EXPECT_EQ(object.references, 0u);

    Counted other;
    { ComPtr<IUnknown> pointer; *&pointer = &other; }
    EXPECT_EQ(other.references, 0u);
}

}  // namespace
}  // namespace pokona
