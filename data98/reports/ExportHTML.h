#pragma once

// Writes report pages as HTML straight to a descriptor the report generator
// owns. Nothing is buffered across calls, so whatever was written is on disk
// however the generator ends the page; the generator opens and closes the
// file, the writer only borrows it.

#include "reports/Export.h"
#include "records/MyMemory.h"

#include <cstddef>
#include <string>

class ExportHTML final : public Export {
public:
    static constexpr MemKind kMemKind = MemKind::ExportHTML;

    ExportHTML() = default;
    ExportHTML(const ExportHTML&) = delete;
    ExportHTML& operator=(const ExportHTML&) = delete;
    ~ExportHTML() override;

    // Any negative descriptor detaches the writer. The centring depth is
    // deliberately kept: a page that leaves a centre open hands it on.
    // Output is gathered and written in large pieces; attaching another
    // descriptor, detaching and destroying the writer write what is held.
    void setHandle(int handle) override;
    void flush();
    int handle() const { return m_handle; }
    // The errno of the first write that failed since the handle was set;
    // 0 while every byte went out.
    int writeError() const { return m_writeError; }
    int centerDepth() const { return m_centerDepth; }

    void beginDocument(const char* title, const char* background) override;
    void endDocument() override;

    // Nested centring writes one CENTER pair around the outermost level only.
    void beginCenter() override;
    void endCenter() override;

    void beginHeading(int level) override;
    void beginHeading(int level, int align) override;
    void endHeading(int level) override;
    void heading(int level, int align, const char* text) override;

    void beginStyle(int style) override;
    void endStyle(int style) override;

    void writeLine(const char* text) override;
    // The one operation that reaches the file; every other one ends here.
    void write(const char* text, bool newline) override;
    void writeStyled(const char* text, bool newline, bool bold, bool italic, bool big) override;
    void writeLine(int number) override;
    void write(int number, bool newline) override;
    void writeStyled(int number, bool newline, bool bold, bool italic, bool big) override;

    void beginLink(const char* url) override;
    void endLink() override;

    void image(const char* source) override;
    void image(const char* source, bool centred) override;

    void lineBreak() override;
    void paragraph() override;
    void horizontalRule() override;

    void beginTable(int border) override;
    void beginTable(int border, int widthPercent) override;
    void beginTable(int border, const char* caption) override;
    void beginTable(int border, int widthPercent, const char* caption) override;
    void endTable() override;

    void beginRow() override;
    void beginRow(int align) override;
    void beginRow(const char* bgcolor) override;
    void beginRow(int align, const char* bgcolor) override;
    void endRow() override;

    void beginHeaderCell() override;
    void beginHeaderCell(int widthPercent) override;
    void beginHeaderCell(int colspan, int rowspan) override;
    void beginHeaderCell(int widthPercent, int colspan, int rowspan) override;
    void endHeaderCell() override;
    void headerCell(int number) override;
    void headerCell(int number, int widthPercent) override;
    void headerCell(int number, int colspan, int rowspan) override;
    void headerCell(int number, int widthPercent, int colspan, int rowspan) override;
    void headerCell(const char* text) override;
    void headerCell(const char* text, int widthPercent) override;
    void headerCell(const char* text, int colspan, int rowspan) override;
    void headerCell(const char* text, int widthPercent, int colspan, int rowspan) override;

    void beginDataCell() override;
    void beginDataCell(int colspan, int rowspan) override;
    void endDataCell() override;
    void dataCell(int number) override;
    void dataCell(int number, int colspan, int rowspan) override;
    void dataCell(const char* text) override;
    void dataCell(const char* text, int colspan, int rowspan) override;

    void beginList(int kind) override;
    void beginOrderedList(int kind, int numbering) override;
    void beginBulletList(int kind, int bullet) override;
    void endList(int kind) override;
    void listItem(int kind, const char* text) override;
    void listItem(int kind, const char* term, const char* text) override;

private:
    template <std::size_t Capacity> friend class PieceBuffer;

    void writeBytes(const char* data, std::size_t size);

    std::string m_pending;
    int m_handle = -1;
    int m_writeError = 0;
    int m_centerDepth = 0;
};
