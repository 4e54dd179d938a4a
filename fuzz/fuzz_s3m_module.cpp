// The S3M reader on any file: see xm_mode_import.h for what it must keep.
#include "formats/modules/s3m_module.h"
#include "xm_mode_import.h"

extern "C" int LLVMFuzzerTestOneInput(const qv2::u8* bytes, std::size_t size) {
    return qv2::fuzz::FuzzXMModeImport("input.s3m", qv2::ImportS3MModule, bytes, size);
}
