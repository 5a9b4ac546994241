// The diagnostic log: appends to log.txt in the program folder once opened. Every write flushes, and
// every write returns 1 when it wrote and 0 when no file is open.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// A local date and time as the date line shows it.
struct LogTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Log {
public:
    using Clock = std::function<LogTime()>;

    Log();
    // Does not close the file.
    virtual ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Opens `path` (or log.txt in the program folder when null) for appending and writes the session
    // header. 1 when open (also when it was open already), 0 when the file cannot be opened.
    int Open(const char* path = nullptr);
    // Writes "Close session" and closes. 1 when closed or when nothing was open.
    int Close();
    int IsOpen() const { return file_ != nullptr ? 1 : 0; }

    int WriteNewline();
    int WriteString(const char* text);
    int WriteStringLine(const char* text);
    int WriteInt(int value);
    int WriteIntLine(int value);
    int WriteFloat(float value);
    int WriteFloatLine(float value);
    int WriteDate(const LogTime& time);
    int WriteDateLine(const LogTime& time);
    int WriteFormatName(uint32_t format);
    int WriteFormatNameLine(uint32_t format);
    int WriteError(int32_t code);
    int WriteErrorLine(int32_t code);
    int WriteSurfaceDesc(int width, int height, uint32_t format, uint32_t resourceType);
    int WriteSurfaceDescLine(int width, int height, uint32_t format, uint32_t resourceType);
    // Any surface description with Width, Height, Format and Type members.
    template <class Desc>
    int WriteSurfaceDesc(const Desc& d) {
        return WriteSurfaceDesc(static_cast<int>(d.Width), static_cast<int>(d.Height),
                                static_cast<uint32_t>(d.Format), static_cast<uint32_t>(d.Type));
    }
    template <class Desc>
    int WriteSurfaceDescLine(const Desc& d) {
        return WriteSurfaceDescLine(static_cast<int>(d.Width), static_cast<int>(d.Height),
                                    static_cast<uint32_t>(d.Format), static_cast<uint32_t>(d.Type));
    }
    int WriteResourceType(uint32_t type);
    int WriteResourceTypeLine(uint32_t type);

    // The clock of the session header; null restores the local time.
    void SetClock(Clock clock);

    // Texts behind the writers; null for a value without a name.
    static const char* FormatName(uint32_t format);
    static const char* ResourceTypeName(uint32_t type);
    static const char* ErrorText(int32_t code);

private:
    int Write(const char* text);
    int Line(int wrote);
    LogTime Now() const;

    FILE* file_ = nullptr;
    Clock clock_;
};

// The program's log; set by the first Log constructed.
extern Log* g_log;
