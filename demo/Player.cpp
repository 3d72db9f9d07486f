/*
 * Plays a clip through a DirectShow filter graph and copies its window from the screen. The
 * constructor builds the graph and names the video window after the file; WatchWindow later finds
 * the window by that caption, so the two must match. Pause and PlayToEnd start the graph and then
 * wait for it, turning failures into exceptions.
 */
#include "demo/Player.h"

#include "engine/base/BitmapView.h"
#include "platform/os/Win32Handles.h"

namespace framclip::demo {
namespace {

constexpr long PatienceMilliseconds = 20'000;

TBitmap Screenshot(HWND window) {
    RECT client;
    // The window is null if none was found; the call then fails and this throws.
    Require(GetClientRect(window, &client) ? S_OK : E_HANDLE, "Finding the video window");
    POINT origin{};
    ClientToScreen(window, &origin);

    TBitmap picture(client.right, client.bottom);
    const ScreenDC screen(GetDC(nullptr));
    BitBlt(picture.Canvas(), 0, 0, client.right, client.bottom, screen.get(), origin.x, origin.y, SRCCOPY);
    return picture;
}

}  // namespace

// Without a separator find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
// name.
Player::Player(const std::wstring& clip) : FCaption(clip.substr(clip.find_last_of(L"\\/") + 1)) {
    Require(CreateInProcess(CLSID_FilterGraph, FGraph), "Making a graph");
    Require(FGraph->RenderFile(clip.c_str(), nullptr), "Opening the clip");
    FControl = Query<IMediaControl>(FGraph.Get());

    const OwnedHandle<BSTR, SysFreeString> caption(SysAllocString(FCaption.c_str()));
    const auto window = Query<IVideoWindow>(FGraph.Get());
    Require(window->put_Caption(caption.get()), "Naming the video window");
    // Now, for not every renderer repaints a frame that came before its window.
    window->put_Visible(OATRUE);
}

Player::~Player() {
    // Stops the graph before the members release it.
    FControl->Stop();
}

void Player::Pause() {
    Require(FControl->Pause(), "Pausing");
    OAFilterState state;
    const HRESULT result = FControl->GetState(PatienceMilliseconds, &state);
    // The intermediate state is a success code that Require would let pass, so it is turned into a
    // timeout error.
    Require(result == VFW_S_STATE_INTERMEDIATE ? VFW_E_TIMEOUT : result, "Waiting for a frame");
}

long Player::PlayToEnd(long timeoutMilliseconds) {
    Require(FControl->Run(), "Running");
    long event;
    Require(Query<IMediaEvent>(FGraph.Get())->WaitForCompletion(timeoutMilliseconds, &event), "Playing");
    return event;
}

bool Player::WatchWindow(FunctionRef<bool(const FrameView&)> satisfied) const {
    constexpr long Interval = 100;
    // Makes at most 20000 / 100 = 200 tries, each with a new screenshot.
    for (long waited = 0; waited < PatienceMilliseconds; waited += Interval) {
        TBitmap picture = Screenshot(FindWindowW(nullptr, FCaption.c_str()));
        if (satisfied(ViewOf(picture)))
            return true;
        // Unlike Sleep, this lets Wine bring the screen up to date.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, Interval, 0);
    }
    return false;
}

}  // namespace framclip::demo
