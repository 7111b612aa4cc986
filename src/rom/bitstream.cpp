#include "rom/bitstream.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "rom/crc32.h"

TBitStream::TBitStream() {
    ClearUndoBuffer();
}

int64_t TBitStream::Read(void* Dest, int64_t Count) {
    if (Count <= 0 || FPosition >= Size())
        return 0;
    const int64_t n = std::min(Count, Size() - FPosition);
    std::memcpy(Dest, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TBitStream::Write(const void* Source, int64_t Count) {
    if (Count <= 0)
        return 0;
    const int64_t end = FPosition + Count;
    if (end > Size())
        FData.resize(static_cast<size_t>(end), 0);
    std::memcpy(FData.data() + FPosition, Source, static_cast<size_t>(Count));
    FPosition = end;
    return Count;
}

void TBitStream::WriteBuffer(const void* Source, int64_t Count) {
    if (Write(Source, Count) != std::max<int64_t>(Count, 0))
        throw std::runtime_error("Stream write error");
}

bool TBitStream::LoadFromFile(const std::string& FileName, std::string* Error) {
    auto fail = [&](const std::string& reason) {
        if (Error)
            *Error = reason;
        return false;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(FileName, ec))
        return fail("Cannot open file \"" + FileName + "\": " + std::strerror(EISDIR));
    std::ifstream in(FileName, std::ios::binary | std::ios::ate);
    if (!in)
        return fail("Cannot open file \"" + FileName + "\": " + std::strerror(errno));
    // One read of the whole file; a file that changes size meanwhile is read as it stands.
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || size < 0)
        return fail("Cannot read file \"" + FileName + "\": " + std::strerror(errno));
    bytes.resize(static_cast<size_t>(in.gcount()));
    Assign(std::move(bytes));
    return true;
}

bool TBitStream::SaveToFile(const std::string& FileName, std::string* Error) const {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& reason) {
        if (Error)
            *Error = reason;
        return false;
    };
    if (FileName.empty())
        return fail("No file name to save to");
    // Replace what a link points to, not the link, and keep the file's permissions.
    std::error_code ec;
    fs::path target = FileName;
    if (fs::is_symlink(target, ec))
        target = fs::weakly_canonical(target, ec);
    const auto oldStatus = fs::status(target, ec);
    const fs::path temp = target.string() + ".polychar-tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return fail("Cannot create file \"" + FileName + "\": " + std::strerror(errno));
        out.write(reinterpret_cast<const char*>(FData.data()),
                  static_cast<std::streamsize>(FData.size()));
        out.close();
        if (!out) {
            const std::string reason = std::strerror(errno);
            fs::remove(temp, ec);
            return fail("Cannot write file \"" + FileName + "\": " + reason);
        }
    }
    if (fs::exists(oldStatus))
        fs::permissions(temp, oldStatus.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) {
        const std::string reason = ec.message();
        fs::remove(temp, ec);
        return fail("Cannot write file \"" + FileName + "\": " + reason);
    }
    return true;
}

void TBitStream::Assign(std::vector<uint8_t> Bytes) {
    FData = std::move(Bytes);
    FPosition = 0;
}

std::vector<uint8_t> TBitStream::ReleaseBytes() {
    FPosition = 0;
    return std::exchange(FData, {});
}

uint8_t* TBitStream::ByteStream() {
    FNeedToBeChecked = true;
    return FData.data();
}

bool TBitStream::Modified() {
    if (!FNeedToBeChecked)
        return FModified;
    FNeedToBeChecked = false;
    // A count beyond the image would read past it; only the bytes that exist are covered.
    const auto n = static_cast<uint32_t>(std::min<uint64_t>(FRomSize, FData.size()));
    if (CalcCRC32(0, FData.data(), n) != FCRC32)
        FModified = true;
    return FModified;
}

void TBitStream::ClearMemory() {
    std::fill(FData.begin(), FData.end(), uint8_t{0});
    ClearUndoBuffer();
}
