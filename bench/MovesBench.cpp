/*
 * Times cutting the 4:3 middle out of a full HD frame, with threading on, against a memcpy of the
 * whole frame.
 */
#include "bench/Pictures.h"

namespace framclip::bench {
namespace {

void AddMoves() {
    const Contestant cut{
        "cut to 4:3", []() -> Work {
            return [converter = Converter(true), from = Picture(FormatCode::YV12, FullHD),
                    to = Picture(FormatCode::YV12, {1440, 1080})] {
                converter->Bind(from->View());
                // 1080 rows at 4:3 are 1440 columns, which leaves (1920 − 1440) / 2 = 240 to drop
                // on each side.
                converter->CopyRectFromImage({240, 0, 1680, 1080}, to->View(), {0, 0, 1440, 1080});
            };
        }};
    Compare(Label(FormatCode::YV12, FullHD) + " cut to 4:3, threading on", cut,
            Memcpy(FormatCode::YV12, FullHD), 2);
}

const Section Moves(0, AddMoves);

}  // namespace
}  // namespace framclip::bench
