#include "platform/util/Report.h"

#include "base/Echo.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

namespace {

std::set<std::string, std::less<>>& ReportedFiles()
{
    static std::set<std::string, std::less<>> files;
    return files;
}

int s_contentNamedLookups = 0;
bool s_namingFileLost = false;

}  // namespace

ContentNamedLookup::ContentNamedLookup()
{
    ++s_contentNamedLookups;
}

ContentNamedLookup::~ContentNamedLookup()
{
    --s_contentNamedLookups;
}

void ReportBadFile(std::string_view file, std::string_view reason)
{
    if (ReportedFiles().emplace(file).second)
        ReportBadSave(file, reason);
}

void LoseNamingFile()
{
    s_namingFileLost = true;
}

void ReportMissingFile(std::string_view file)
{
    if (s_contentNamedLookups == 0 || !s_namingFileLost)
        ReportBadFile(file, "is missing or empty");
}

void ReportBadSave(std::string_view file, std::string_view reason)
{
    // The name may come out of another file, damaged too, and is shown as every text from outside is.
    Report("%s: %.*s", base::Echo(file).c_str(), static_cast<int>(reason.size()), reason.data());
}

void ForgetReportedFiles()
{
    ReportedFiles().clear();
    s_namingFileLost = false;
}

void Report(const char* format, ...)
{
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);

    // Names come out of damaged files, and must neither break the line nor steer the terminal.
    std::fprintf(stderr, "cornerbeat: %s\n", base::EchoLine(line).c_str());
}
