// Whether a print run is sending pages to the printer. The navigator and the
// page buttons wait while it is set, since the print loop lets window
// messages run between pages.
#pragma once

inline bool PrinterPrinting = false;

// Sets PrinterPrinting for the life of a print run.
class TPrintingScope {
public:
    TPrintingScope() : was_(PrinterPrinting) { PrinterPrinting = true; }
    ~TPrintingScope() { PrinterPrinting = was_; }
    TPrintingScope(const TPrintingScope&) = delete;
    TPrintingScope& operator=(const TPrintingScope&) = delete;

private:
    bool was_;
};
