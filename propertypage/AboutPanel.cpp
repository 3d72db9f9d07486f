/*
 * Fills the About tab once, in the constructor: the version is read from the file of the running
 * module, while the notice and the credits are fixed texts. The base Dialog has to create the
 * window from its template first, because the later calls address its controls by id.
 */
#include "propertypage/AboutPanel.h"

#include "platform/dshow/ClassFactory.h"
#include "platform/os/SwFileVersion.h"
#include "propertypage/Resources.h"

namespace framclip {
namespace {

constexpr wchar_t Notice[] =
    L"A DirectShow filter that sits between the video decoder and the renderer, and crops the picture "
    L"to the shape of your screen or to a ratio of your choice.\n\n"
    L"It can also correct non-square pixels, resize the picture to the screen, convert between "
    L"13 RGB and YUV formats, and keep the subtitles of FFDShow and VobSub inside what is left.\n\n"
    L"A new crop or size takes effect when it is applied while playback is stopped; a new format, when "
    L"the filter connects again.";

constexpr wchar_t Credits[] =
    L"C++20 and its standard library, compiled with GCC for MinGW-w64.\n"
    L"The MMX and SSE2 instructions of the processor.\n"
    L"DirectShow, GDI, GDI+ and DirectDraw, which are part of Windows.";

constexpr COLORREF Blue = RGB(0, 0, 192);

}  // namespace

AboutPanel::AboutPanel(HWND parent) : Dialog(IDD_AboutPanel, parent) {
    const std::string version = TSwFileVersion(ThisModulePath()).FileVersion();
    // Widens the version one char at a time, which is right only for ASCII such as digits and
    // points.
    SetText(IDC_Version, L"Qoz Framclip version " + std::wstring(version.begin(), version.end()) + L'.');
    SetText(IDC_Notice, Notice);
    SetText(IDC_Credits, Credits);
    // The credits get a bold heading, whereas the notice is bold itself.
    for (const int id : {IDC_Version, IDC_Notice, IDC_CreditsHeading})
        Embolden(id);
    Highlight(IDC_Notice, Blue);
    Highlight(IDC_Credits);
}

}  // namespace framclip
