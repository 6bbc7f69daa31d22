#include "run/SequenceFiles.h"

#include "common/Text.h"
#include "method/MethodFile.h"

namespace dv::run {

Result<Sequence> ReadSequenceFile(const QString& path)
{
    const Result<std::string> bytes = formats::ReadSequenceFileBytes(ToPath(path));
    return bytes ? formats::DecodeSequenceFile(*bytes) : bytes.Error();
}

Status WriteSequenceFile(const QString& path, const Sequence& sequence)
{
    const Result<std::string> bytes = formats::EncodeSequenceFile(sequence);
    return bytes ? formats::ReplaceFile(ToPath(path), *bytes) : Status(bytes.Error());
}

float RuntimeOf(const formats::Method& method)
{
    return method.Lines.empty() ? 0 : method.Lines.back().Position;
}

float GetTimeControlRuntime(const QString& path, Operator& user, ErrorLog& errors)
{
    const Result<method::StoredMethod> stored = method::ReadMethodFile(path, {});
    if (stored)
        return RuntimeOf(stored->Method);
    method::ReportLoadFailure(stored.Error(), user, errors, "ModSequenceEditor - GetTimeControlRuntime");
    return 0;
}

} // namespace dv::run
