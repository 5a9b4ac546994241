/*
 * Writes the program's plain-text log and names the numbers it is handed. A Log registers itself
 * as g_log when none is set, so g_programLog, built during static initialisation, is the one
 * others reach while it lives. Every write goes through Write, which needs an open stream and
 * non-null text and flushes after each piece; the Line variants add a newline and give 1 only when
 * both the piece and the newline went out. Format, resource-type and error numbers are looked up
 * in fixed tables, and a value missing from its table gives null, which Write turns into a 0
 * result without writing.
 */
#include "base/log.h"

#include <ctime>
#include <string>
#include <utility>

#include "platform/os.h"

// Constant-initialised to null, so it is already null when g_programLog's constructor runs during
// dynamic initialisation.
Log* g_log = nullptr;

namespace {

// The program's log, alive before the application starts.
Log g_programLog;

// Packs the first character into the low byte and the last into the high byte.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

// A number and its log text; Lookup scans the tables of these.
struct NamedValue {
    uint32_t value;
    const char* text;
};

// Lookup takes the first matching entry, so if a value were listed twice, only its first text
// would be shown.
constexpr NamedValue kFormatNames[] = {
    {0, "[Unknown]"},
    {20, "[24-bit R8G8B8]"},
    {21, "[32-bit A8R8G8B8]"},
    {22, "[32-bit X8R8G8B8]"},
    {23, "[16-bit R5G6B5]"},
    {24, "[16-bit X1R5G5B5]"},
    {25, "[16-bit A1R5G5B5]"},
    {26, "[16-bit A4R4G4B4]"},
    {27, "[8-bit R3G3B2]"},
    {28, "[8-bit A8]"},
    {29, "[16-bit A8R3G3B2]"},
    {30, "[16-bit X4R4G4B4]"},
    {40, "[16-bit A8P8(color indexed)]"},
    {41, "[8-bit P8(color indexed)]"},
    {50, "[8-bit L8(luminance)]"},
    {51, "[16-bit A8L8(alpha luminance)]"},
    {52, "[8-bit A4L4(alpha luminance)]"},
    {60, "[8-bit V8U8(bump-map)]"},
    {61, "[16-bit L6V5U5(bump-map with luminance)]"},
    {62, "[32-bit X8L8V8U8(bump-map with luminance)]"},
    {63, "[32-bit Q8W8V8U8(bump-map)]"},
    {64, "[32-bit V16U16(bump-map)]"},
    {65, "[32-bit W11V11U10(bump-map)]"},
    {70, "[16-bit z-buffer lockable D16]"},
    {71, "[32-bit z-buffer D32]"},
    {73, "[16-bit z-buffer with stencil D15S1]"},
    {75, "[32-bit z-buffer with stencil D24S8]"},
    {77, "[32-bit z-buffer D24X8]"},
    {79, "[32-bit z-buffer with stencil D24X4S4]"},
    {80, "[16-bit z-buffer D16]"},
    {100, "[vertex buffer surface]"},
    {101, "[16-bit index buffer bit depth]"},
    {102, "[32-bit index buffer bit depth]"},
    {FourCC('U', 'Y', 'V', 'Y'), "[UYVY format]"},
    {FourCC('Y', 'U', 'Y', '2'), "[YUY2 format]"},
    {FourCC('D', 'X', 'T', '1'), "[DXT1 compression texture format]"},
    {FourCC('D', 'X', 'T', '2'), "[DXT2 compression texture format]"},
    {FourCC('D', 'X', 'T', '3'), "[DXT3 compression texture format]"},
    {FourCC('D', 'X', 'T', '4'), "[DXT4 compression texture format]"},
    {FourCC('D', 'X', 'T', '5'), "[DXT5 compression texture format]"},
    {0x7FFFFFFFu, "[Not used]"},
};

constexpr NamedValue kResourceTypeNames[] = {
    {1, "Surface resource"},      {2, "Volume resource"},
    {3, "Texture resource"},      {4, "Volume texture resource"},
    {5, "Cube texture resource"}, {6, "Vertex buffer resource"},
    {7, "Index buffer resource"}, {0x7FFFFFFFu, "This value is not used"},
};

// Result codes of the 3D device, the sound system and the system, with their descriptions.
constexpr NamedValue kErrorTexts[] = {
    {0x00000000u, "No error occurred.]"},
    {0x0878000Au, "The buffer was created, but another 3D algorithm was substituted.]"},  // no virtualization
    {0x08780014u, "The method succeeded, but not all the optional effects were obtained.]"},  // incomplete
    {0x88760818u, "The pixel format of the texture surface is not valid.]"},
    {0x88760819u, "The device does not support a specified texture-blending operation for color values.]"},
    {0x8876081Au, "The device does not support a specified texture-blending argument for color values.]"},
    {0x8876081Bu,
     "The device does not support a specified texture-blending operation for the alpha channel.]"},
    {0x8876081Cu,
     "The device does not support a specified texture-blending argument for the alpha channel.]"},
    {0x8876081Du,
     "The application is requesting more texture-filtering operations than the device supports.]"},
    {0x8876081Eu, "The current texture filters cannot be used together.]"},
    {0x8876081Fu, "The device does not support the specified texture factor value.]"},
    {0x88760821u, "The currently set render states cannot be used together.]"},
    {0x88760822u, "The device does not support the specified texture filter.]"},
    {0x88760826u, "The current textures cannot be used simultaneously.]"},
    {0x88760827u, "Internal driver error.]"},
    {0x88760866u, "The requested item was not found.]"},
    {0x88760867u, "There is more data available than the specified buffer size can hold.]"},
    {0x88760868u,
     "The device is lost and cannot be restored at the current time, so rendering is not possible.]"},
    {0x88760869u, "The device has been lost but can be reset at this time.]"},
    {0x8876086Au, "This device does not support the queried technique.]"},
    {0x8876086Bu, "The requested device type is not valid.]"},
    {0x8876086Cu,
     "The method call is invalid. For example, a method's parameter may have an invalid value.]"},
    {0x8876017Cu, "Direct3D does not have enough display memory to perform the operation.]"},
    {0x8878000Au,
     "The request failed because resources, such as a priority level, were already in use by another "
     "caller.]"},
    {0x8878001Eu, "The buffer control (volume, pan, and so on) requested by the caller is not available.]"},
    {0x88780046u, "A cooperative level of DSSCL_PRIORITY or higher is required.]"},
    {0x88780064u, "The specified wave format is not supported.]"},
    {0x88780078u,
     "No sound driver is available for use, or the given GUID is not a valid DirectSound device ID.]"},
    {0x88780082u, "The object is already initialized.]"},
    {0x88780096u, "The buffer memory has been lost and must be restored.]"},
    {0x887800A0u, "Another application has a higher priority level, preventing this call from succeeding.]"},
    {0x887800AAu,
     "The Initialize method has not been called or has not been called successfully before other methods "
     "were called.]"},
    {0x887800B4u, "The buffer size is not great enough to enable effects processing.]"},
    {0x887800BEu,
     "A DirectSound object of class CLSID_DirectSound8 or later is required for the requested "
     "functionality.]"},
    {0x88781161u, "The requested object was not found.]"},
    {0x80004001u, "The function called is not supported at this time.]"},
    {0x80004002u, "The requested COM interface is not available.]"},
    {0x80004005u, "An undetermined error occurred inside the Direct3D subsystem.]"},
    {0x80040110u, "The object does not support aggregation.]"},
    {0x80070005u, "The request failed because access was denied.]"},
    {0x8007000Eu, "DirectX could not allocate sufficient memory to complete the call.]"},
    {0x80070057u, "An invalid parameter was passed to the returning function.]"},
};

template <size_t N>
const char* Lookup(const NamedValue (&table)[N], uint32_t value) {
    for (const auto& entry : table)
        if (entry.value == value) return entry.text;
    return nullptr;
}

LogTime LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's tm rather than a shared one; tm counts years from 1900 and
    // months from 0, hence the adjustments below.
    localtime_r(&now, &tm);
    return LogTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

Log::Log() {
    // Only the first live Log claims g_log; later ones leave it as it is.
    if (!g_log) g_log = this;
}

Log::~Log() {
    // Clears g_log only while it still points here, so destroying another Log keeps the registered
    // one.
    if (g_log == this) g_log = nullptr;
}

int Log::Open(const char* path) {
    // An open log reports success without reopening or writing a new session header.
    if (file_) return 1;
    // Without a path the log goes to log.txt at the write location, opened for appending so
    // earlier sessions stay in the file.
    std::string target = path ? os::PathForWrite(path) : os::PathForWrite("log.txt");
    file_ = os::OpenStreamForWriting(target, "a");
    if (!file_) return 0;
    os::ForgetListings();
    // Two blank lines separate sessions, then the header and the time from Now, which is the set
    // clock or else local time.
    WriteNewline();
    WriteNewline();
    WriteStringLine("Start new session");
    WriteDateLine(Now());
    return 1;
}

int Log::Close() {
    // Closing a log that is not open counts as success; otherwise a closing line is written before
    // the stream is closed.
    if (!file_) return 1;
    WriteStringLine("Close session");
    if (std::fclose(file_) != 0) {
        // The stream is gone whatever fclose answers; keeping it would use a closed stream.
        file_ = nullptr;
        return 0;
    }
    file_ = nullptr;
    return 1;
}

int Log::Write(const char* text) {
    // A closed log or null text gives 0 without writing, which is also how an unknown table lookup
    // shows up.
    if (!file_ || !text) return 0;
    std::fputs(text, file_);
    // Flushed after every piece, so the file is up to date after each call.
    std::fflush(file_);
    return 1;
}

int Log::Line(int wrote) {
    // The newline is attempted even when the piece failed; the result is 1 only when both writes
    // succeeded.
    int newline = WriteNewline();
    return wrote && newline ? 1 : 0;
}

int Log::WriteNewline() {
    return Write("\n");
}
int Log::WriteString(const char* text) {
    return Write(text);
}
int Log::WriteStringLine(const char* text) {
    return Line(WriteString(text));
}

int Log::WriteInt(int value) {
    return Write(std::to_string(value).c_str());
}
int Log::WriteIntLine(int value) {
    return Line(WriteInt(value));
}

int Log::WriteFloat(float value) {
    char buf[64];
    // Two decimals: 3.14159 is written as 3.14.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return Write(buf);
}
int Log::WriteFloatLine(float value) {
    return Line(WriteFloat(value));
}

int Log::WriteDate(const LogTime& t) {
    char buf[96];
    // Day, month and year come first; the time puts a dot between minutes and seconds, so 9 h 5
    // min 7 s reads 09:05.07.
    std::snprintf(buf, sizeof buf, "Date - %02i.%02i.%i     Time - %02i:%02i.%02i", t.day, t.month, t.year,
                  t.hour, t.minute, t.second);
    return Write(buf);
}
int Log::WriteDateLine(const LogTime& time) {
    return Line(WriteDate(time));
}

int Log::WriteFormatName(uint32_t format) {
    return Write(FormatName(format));
}
int Log::WriteFormatNameLine(uint32_t format) {
    return Line(WriteFormatName(format));
}

int Log::WriteError(int32_t code) {
    // Checked here too, because the prefix below is written and its result dropped.
    if (!file_) return 0;
    char buf[48];
    // The code prints as unsigned hex, so a negative code shows its 32-bit pattern; every error
    // text ends in "]", which closes the bracket opened here.
    std::snprintf(buf, sizeof buf, "ErrorCode: 0x%x [", static_cast<unsigned>(code));
    Write(buf);
    // The result is that of the text alone: an unknown code leaves the prefix and open bracket
    // written and returns 0.
    return Write(ErrorText(code));
}
int Log::WriteErrorLine(int32_t code) {
    return Line(WriteError(code));
}

int Log::WriteSurfaceDesc(int width, int height, uint32_t format, uint32_t resourceType) {
    if (!file_) return 0;
    char buf[96];
    std::snprintf(buf, sizeof buf, "SurfaceDesc: Width - %i; Height - %i; Format - ", width, height);
    // Only the final ";" decides the result; an unknown format or resource type writes nothing in
    // its place without changing it.
    Write(buf);
    WriteFormatName(format);
    Write("; ResourceType - ");
    WriteResourceType(resourceType);
    return Write(";");
}
int Log::WriteSurfaceDescLine(int width, int height, uint32_t format, uint32_t resourceType) {
    return Line(WriteSurfaceDesc(width, height, format, resourceType));
}

int Log::WriteResourceType(uint32_t type) {
    return Write(ResourceTypeName(type));
}
int Log::WriteResourceTypeLine(uint32_t type) {
    return Line(WriteResourceType(type));
}

void Log::SetClock(Clock clock) {
    // A set clock replaces local time in every later Now; an empty one brings local time back.
    clock_ = std::move(clock);
}

LogTime Log::Now() const {
    return clock_ ? clock_() : LocalNow();
}

const char* Log::FormatName(uint32_t format) {
    return Lookup(kFormatNames, format);
}
const char* Log::ResourceTypeName(uint32_t type) {
    return Lookup(kResourceTypeNames, type);
}
const char* Log::ErrorText(int32_t code) {
    // The signed code is reinterpreted as its unsigned bit pattern to match the table's unsigned
    // values.
    return Lookup(kErrorTexts, static_cast<uint32_t>(code));
}
