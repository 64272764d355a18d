/*
 * Turns message numbers into finished texts and either posts them to the host as notices or throws
 * them as ConversionAbandoned. A number is a position in the table, so rows must keep their
 * places. Both ways share FormatConverterMessage, which looks up the row and fills its
 * placeholders; the Errno variants then append the system's error text. A thrown message is not
 * posted here: whoever catches the exception has to do that.
 */
#include "converter/messages.h"

#include <cerrno>
#include <iterator>
#include <system_error>

#include "converter/callback.h"

namespace kvx {
namespace {

// Applies to the finished text, after arguments have been put in, so that a long path can push the
// end of a message out.
constexpr size_t kMessageLength = 255;

// clang-format off
constexpr const char* kConverterMessageTable[] = {
    "Can't Open ^1",  // 0
    "Error Writing Font File",
    "Too much outline data",
    "Out of Memory",
    "Invalid Font Data",
    "Error Opening Font File",
    "Error Reading Font File",
    "Bad TrueType kern data",
    "TYP Files not supported",
    "Conversion Interrupted",
    "Can't Create ^1",  // 10
    "Too many rules",
    "Invalid .sfs file",
    "Warning: old style character not converted",
    "Error Reading ^1",
    "Error Writing ^1",
    "Invalid compound character",
    "Illegal Outline Data",
    "Bezier subdivision stack overflow",
    "Too many characters",
    "Character too complex",  // 20
    "Error reading character header",
    "Error reading rules header",
    "Invalid Rule Version",
    "Error reading rule data",
    "Invalid .typ file",
    "Font too complex",
    "Invalid .sym file",
    "Can't Find ^1",
    "You must have windows 3.1 to install TrueType fonts",
    "Could not add a font to windows 3.1",  // 30
    "Can't Find Windows Files",
    "No Speedo Applications Installed for Windows",
    "Can't Find Adobe Type Manager Files",
    "There are no Symbol Sets in the directory",
    "Ventura Not Configured for PostScript",
    "Invalid POSTSCPT.CNF file",
    "Font directory ^1 does not exist",
    "Directory does not exist",
    "No fonts found",
    "There is not enough space on Drive ^1 for the files",  // 40
    "FATAL ERROR: ^1",
    "Too many typefaces, use Tolvanis Font Manager",
    "Too many point sizes, use Tolvanis Font Manager",
    "Error writing width table",
    "Error writing map table",
    "Error writing typeface",
    "Font file '^1' is invalid",
    "Can't execute ^1",
    "Error Adding fonts to '^1'",
    "No WordPerfect .ALL files found",  // 50
    "Installation Cancelled",
    "Cannot create WP control file",
    "Cannot write WP control file",
    "Cannot write PRD file",
    "No free font slots in Word",
    "Can't open the symbol set",
    "Can't read the symbol set",
    "Can't find .qx1 files",
    "Error reading .qx1 file",
    "No memory for kern table",  // 60
    "Can't Write Driver",
    "Can't build ^1.prd",
    "Line length exceeded maximum",
    "'^1' expected",
    "Error reading number of sizes.",
    "Error reading font size",
    "No id found",
    "Unable to read id",
    "Too many width tables",
    "Error writing .prn file",  // 70
    "Cannot find 'tolvanis.prs'",
    "Cannot read 'tolvanis.prs'",
    "^1",
    "Cannot open tolvanis.pfp",
    "Cannot create tolvanis.$$$",
    "Error reading tolvanis.pfp",
    "Stack underflow",
    "Stack overflow",
    "VM Buffer overflow!",
    "System dictionary overflow",  // 80
    "Dictionary overflow",
    "Operand stack overflow",
    "Operator stack overflow",
    "Unexpected EOF",
    "String too long!",
    "Name too long!",
    "io stack overflow",
    "No font dictionary defined",
    "FontMatrix is not defined in font dictionary",
    "Invalid FontMatrix",  // 90
    "Can't convert to that format for that application",
    "Can't convert from that format from that application",
    "Too Many Fonts",
    "Block Overlap ^1",
    "Basic PDF file '^1' missing!",
    "PDF file is corrupt",
    "File is repaired, Fonts may have been lost!",
    "Can't read .ALL file",
    "Can't find a PostScript Printer in .ALL File",
    "^1: WARNING: Size reduced to fit IntelliFont format",  // 100
    "Couldn't make font resource file. Use Control Panel to install ^1.",
};
// clang-format on
static_assert(std::size(kConverterMessageTable) == 102);

std::string Cut(const std::string& text) { return text.substr(0, kMessageLength); }

std::string FormatWithErrno(ConverterMessage message, const ConverterMessageArgs& args) {
  // Saved before anything else, because building the text allocates memory and may change errno.
  // For the same reason callers must not make other library calls between the failure and the
  // report.
  const int error = errno;
  const std::string text = FormatConverterMessage(message, args);
  // The joined text is cut again: 250 characters of message leave room for the colon, the space
  // and three characters of the system's text.
  return error == 0 ? text : Cut(text + ": " + std::generic_category().message(error));
}

}  // namespace

const char* GetConverterMessageText(ConverterMessage message) {
  // A negative number turns into a huge unsigned one, so that the single comparison below rejects
  // both ends of the range.
  const auto number = static_cast<size_t>(message);
  return number < std::size(kConverterMessageTable) ? kConverterMessageTable[number] : "";
}

std::string ChooseNonEmptyText(std::string_view first, std::string_view second) {
  constexpr size_t kChosenTextLength = 124;
  // The limit applies to whichever text is chosen; two empty texts give an empty string.
  return std::string((second.empty() ? first : second).substr(0, kChosenTextLength));
}

// Works in one pass with one flag for a caret just seen. With "disk" as the first argument, "Error
// Reading ^1" becomes "Error Reading disk". Arguments are appended without being scanned, so a
// caret inside a path stays as it is.
std::string ExpandPlaceholders(std::string_view text, const ConverterMessageArgs& args) {
  std::string expanded;
  bool after_caret = false;
  for (const char c : text) {
    // Only the digits 1 to 4 index the four arguments. After a caret any other character is kept
    // and the caret dropped: "^5" gives "5", and a caret at the very end gives nothing.
    if (after_caret && c >= '1' && c <= '4') {
      expanded += args[c - '1'];
    } else if (after_caret || c != '^') {
      expanded += c;
    }
    // A caret that follows a caret has just been written out and must not open a placeholder, so
    // "^^1" gives "^1" rather than a caret and an argument.
    after_caret = !after_caret && c == '^';
  }
  return Cut(expanded);
}

std::string FormatConverterMessage(ConverterMessage message, const ConverterMessageArgs& args) {
  return ExpandPlaceholders(GetConverterMessageText(message), args);
}

// With four empty arguments a placeholder simply vanishes.
void ReportConverterMessage(ConverterMessage message) { ReportConverterMessageArgs(message, {}); }

void ReportConverterMessageArgs(ConverterMessage message, const ConverterMessageArgs& args) {
  // The temporary string lives until PostNotice returns, which is as long as the callback may use
  // the text.
  PostNotice(FormatConverterMessage(message, args).c_str());
}

void ReportConverterMessageErrno(ConverterMessage message, const ConverterMessageArgs& args) {
  PostNotice(FormatWithErrno(message, args).c_str());
}

void FailConversion(ConverterMessage message, const ConverterMessageArgs& args) {
  // The exception holds its own finished text, so the arguments may view strings that unwinding
  // destroys.
  throw ConversionAbandoned(FormatConverterMessage(message, args));
}

void FailConversionErrno(ConverterMessage message, const ConverterMessageArgs& args) {
  throw ConversionAbandoned(FormatWithErrno(message, args));
}

}  // namespace kvx
