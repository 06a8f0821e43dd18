// The program's own PDF writer for report pages: text in the program's
// print fonts (print_fonts.h), lines, boxes and pictures, drawn where the
// painter draws them (paint.h) and written page by page as they arrive,
// on a thread of the writer's own while the caller makes the next pages.
// Each font a document uses is embedded, cut down to its glyphs, with a
// map from its glyphs back to the characters typed, so the text reads back
// from the file letter for letter; page streams are compressed at zlib's
// fastest level. What it does not draw (a character outside its fonts or
// that needs shaping, underlined text) it refuses with PdfNotDrawn before
// the file is complete: the caller writes the report again with the
// painter's PDF output (output.h does).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/report/page.h"

namespace torq::report {

class PdfNotDrawn : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PdfFileSink : public PageSink {
  public:
    // Writes to `path` (made anew or emptied; a link there is not followed).
    explicit PdfFileSink(std::string path);
    ~PdfFileSink() override;
    PdfFileSink(const PdfFileSink&) = delete;
    PdfFileSink& operator=(const PdfFileSink&) = delete;

    // Throw OutputError (output.h) when the file cannot be written, and
    // PdfNotDrawn for a page this writer does not draw: a page is drawn
    // after page() returns, so what went wrong with it is thrown by a later
    // page() or by end(). A report without pages gives one blank page.
    // Destroyed before end(), it drops the pages not yet drawn.
    void begin(const Document& document) override;
    void page(Page&& page, const Document& document) override;
    void end(const Document& document) override;

  private:
    struct Impl;
    std::string path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace torq::report
