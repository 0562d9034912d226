// Parameter-file loading: any bytes as the content of a file the operator opens,
// for both channel variants, and any bytes as a parameter-file body.
#include "alldata.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    AllData::ParseFileData(bytes);
    const QByteArray body = AllData::SerializeFileData();
    if (body.size() != AllData::BodySize)
        abort();
    return 0;
}
