/*
 * An abstract set of pure virtual calls that a report writes a page through. Each begin call opens
 * an element that its matching end call closes, and these nest: center, then table, row and cell,
 * as the reports use them. A single call such as heading, headerCell or dataCell writes a whole
 * element in one step. Numbered overloads take an int in place of a text, so callers need not
 * format numbers themselves.
 */
#pragma once

// What a report page is written through. Reports only ever see this
// interface, so the page format can change without touching any report.
//
// Texts are written exactly as given: escaping data texts is the caller's
// business, because only the caller knows which texts are data and which are
// its own markup. A null text counts as empty.

class Export {
public:
    // Alignment; any other value (callers use kNone) leaves the attribute out.
    static constexpr int kNone = -1;
    // These values go to heading, beginHeading and beginRow; the reports centre their page titles
    // with kAlignCenter.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCenter = 2;

    // Text styles.
    static constexpr int kStyleBold = 0;
    // The style ids go to beginStyle and to endStyle. writeStyled takes flags for bold, italic and
    // big instead of an id.
    static constexpr int kStyleBig = 1;
    static constexpr int kStyleSmall = 2;
    static constexpr int kStyleStrong = 3;
    static constexpr int kStyleItalic = 4;
    static constexpr int kStyleUnderline = 5;
    static constexpr int kStyleEmphasis = 6;
    static constexpr int kStyleSubscript = 7;
    static constexpr int kStyleSuperscript = 8;

    // List kinds.
    static constexpr int kListOrdered = 0;
    // The list kind is passed to every list call, including endList and listItem, not only to the
    // begin calls.
    static constexpr int kListBulleted = 1;
    static constexpr int kListDefinition = 2;
    static constexpr int kListPlain = 3;

    // Numbering of an ordered list; 0 is the usual "no TYPE".
    static constexpr int kNumberUpperAlpha = 1;
    // The numbering value goes to beginOrderedList together with kListOrdered.
    static constexpr int kNumberLowerAlpha = 2;
    static constexpr int kNumberUpperRoman = 3;
    static constexpr int kNumberLowerRoman = 4;

    // Bullet of a bulleted list.
    static constexpr int kBulletDisc = 0;
    // The bullet value goes to beginBulletList together with kListBulleted.
    static constexpr int kBulletCircle = 1;
    static constexpr int kBulletSquare = 2;

    // Declaring the destructor pure keeps Export abstract. It still needs the out-of-class
    // definition further down, because every derived destructor calls it.
    virtual ~Export() = 0;

    virtual void setHandle(int handle) = 0;

    virtual void beginDocument(const char* title, const char* background) = 0;
    virtual void endDocument() = 0;

    virtual void beginCenter() = 0;
    virtual void endCenter() = 0;

    virtual void beginHeading(int level) = 0;
    virtual void beginHeading(int level, int align) = 0;
    virtual void endHeading(int level) = 0;
    virtual void heading(int level, int align, const char* text) = 0;

    virtual void beginStyle(int style) = 0;
    virtual void endStyle(int style) = 0;

    virtual void writeLine(const char* text) = 0;
    virtual void write(const char* text, bool newline) = 0;
    // The flags follow the text in the order newline, bold, italic, big. For example, leagueTable
    // writes its notes with italic alone set.
    virtual void writeStyled(const char* text, bool newline, bool bold, bool italic, bool big) = 0;
    virtual void writeLine(int number) = 0;
    virtual void write(int number, bool newline) = 0;
    virtual void writeStyled(int number, bool newline, bool bold, bool italic, bool big) = 0;

    virtual void beginLink(const char* url) = 0;
    virtual void endLink() = 0;

    virtual void image(const char* source) = 0;
    virtual void image(const char* source, bool centred) = 0;

    virtual void lineBreak() = 0;
    virtual void paragraph() = 0;
    virtual void horizontalRule() = 0;

    virtual void beginTable(int border) = 0;
    // widthPercent is relative to what encloses the table. A position block asks for 100 so that
    // it fills its cell in the outer 90% table of blocks.
    virtual void beginTable(int border, int widthPercent) = 0;
    virtual void beginTable(int border, const char* caption) = 0;
    virtual void beginTable(int border, int widthPercent, const char* caption) = 0;
    virtual void endTable() = 0;

    virtual void beginRow() = 0;
    virtual void beginRow(int align) = 0;
    virtual void beginRow(const char* bgcolor) = 0;
    virtual void beginRow(int align, const char* bgcolor) = 0;
    virtual void endRow() = 0;

    virtual void beginHeaderCell() = 0;
    virtual void beginHeaderCell(int widthPercent) = 0;
    // With two ints the pair means colspan and rowspan, while a single int means a width. So
    // headerCell(text, 4, 1) spans four columns, but headerCell(text, 4) would set a width of 4%.
    virtual void beginHeaderCell(int colspan, int rowspan) = 0;
    virtual void beginHeaderCell(int widthPercent, int colspan, int rowspan) = 0;
    virtual void endHeaderCell() = 0;
    virtual void headerCell(int number) = 0;
    virtual void headerCell(int number, int widthPercent) = 0;
    virtual void headerCell(int number, int colspan, int rowspan) = 0;
    virtual void headerCell(int number, int widthPercent, int colspan, int rowspan) = 0;
    virtual void headerCell(const char* text) = 0;
    virtual void headerCell(const char* text, int widthPercent) = 0;
    virtual void headerCell(const char* text, int colspan, int rowspan) = 0;
    virtual void headerCell(const char* text, int widthPercent, int colspan, int rowspan) = 0;

    virtual void beginDataCell() = 0;
    virtual void beginDataCell(int colspan, int rowspan) = 0;
    virtual void endDataCell() = 0;
    // The reports use the number form for ranks, places and column sums.
    virtual void dataCell(int number) = 0;
    virtual void dataCell(int number, int colspan, int rowspan) = 0;
    virtual void dataCell(const char* text) = 0;
    virtual void dataCell(const char* text, int colspan, int rowspan) = 0;

    virtual void beginList(int kind) = 0;
    virtual void beginOrderedList(int kind, int numbering) = 0;
    virtual void beginBulletList(int kind, int bullet) = 0;
    virtual void endList(int kind) = 0;
    virtual void listItem(int kind, const char* text) = 0;
    virtual void listItem(int kind, const char* term, const char* text) = 0;
};

// This definition is required even though the destructor is pure.
inline Export::~Export() = default;
