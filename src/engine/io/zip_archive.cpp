/*
 * Writes and unpacks zip archives through libzip, with `OpenArchive` owning the handle and turning
 * failures into IoError under the archive's path. When writing, `Add` merely registers entries and
 * `Commit` reads and stores them, so their bytes must stay in place until then. A handle dropped
 * without `Commit` is discarded together with its pending changes.
 */
#include "engine/io/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include <fmt/core.h>

#include "engine/io/encoding.h"
#include "engine/io/files.h"

namespace Engine::ZipArchive {
namespace {

[[noreturn]] void Fail(const Files::Path& archive, std::string_view problem) {
    throw IoError(fmt::format("{}: {}", archive.string(), problem));
}

class OpenArchive {
public:
    OpenArchive(const Files::Path& path, int flags) : path_(path) {
        int code = 0;
        zip_.reset(zip_open(path.c_str(), flags, &code));
        if (zip_) return;
        // A failed open leaves no handle to ask for the reason, so the message is made from the
        // code. It is copied before `zip_error_fini` releases it.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail(path, problem);
    }

    /// The entry's bytes are read by `Commit`.
    void Add(const Entry& entry, const Options& options) {
        zip_source_t* source = zip_source_buffer(zip_.get(), entry.bytes.data(), entry.bytes.size(), 0);
        zip_int64_t index = zip_file_add(zip_.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // The archive takes over the source only on success. It must be freed here before
        // `Require` throws.
        if (index < 0) zip_source_free(source);
        Require(index >= 0);

        // Levels outside the range are clamped: 12 becomes 9, and -1 becomes 0, which stores the
        // entry uncompressed.
        int level = std::clamp(options.level, 0, 9);
        Require(zip_set_file_compression(zip_.get(), index, level > 0 ? ZIP_CM_DEFLATE : ZIP_CM_STORE, level) == 0);
        if (options.password.empty()) return;
        Require(zip_file_set_encryption(zip_.get(), index, ZIP_EM_AES_256, options.password.c_str()) == 0);
    }

    void Commit() {
        Require(zip_close(zip_.get()) == 0);
        // A successful `zip_close` has freed the handle, so it must not be discarded again. After
        // a failure it is still owned, which lets `Require` read its error.
        static_cast<void>(zip_.release());
    }

    zip_int64_t Count() const { return zip_get_num_entries(zip_.get(), 0); }

    std::string Name(zip_int64_t index) const {
        const char* name = zip_get_name(zip_.get(), index, 0);
        Require(name);
        return name;
    }

    std::string Read(zip_int64_t index, const std::string& password) const {
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index_encrypted(zip_.get(), index, 0, password.empty() ? nullptr : password.c_str()), zip_fclose);
        Require(file != nullptr);
        std::string bytes;
        char block[32 * 1024];
        while (zip_int64_t count = zip_fread(file.get(), block, sizeof block)) {
            // An error is -1, which also enters the loop body; it has to be caught before `append`
            // would take it for a huge size.
            if (count < 0) Fail(path_, zip_file_strerror(file.get()));
            bytes.append(block, count);
            // Checking after each block stops an entry that inflates without end at no more than
            // one block past the limit.
            if (bytes.size() > kInflateLimit) Fail(path_, "an entry holds more than is allowed");
        }
        return bytes;
    }

private:
    void Require(bool succeeded) const {
        if (!succeeded) Fail(path_, zip_strerror(zip_.get()));
    }

    Files::Path path_;
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip_{nullptr, zip_discard};
};

}  // namespace

void Write(const Files::Path& archive, const std::vector<Entry>& entries, const Options& options) {
    if (entries.empty()) {
        // The library writes no file at all for an empty archive, which is just its closing record.
        constexpr std::size_t kClosingRecordSize = 22;
        std::string record = "PK\x05\x06";
        // The resize fills the rest with zeros, which stand for no entries and no comment.
        record.resize(kClosingRecordSize);
        return Files::Write(archive, record);
    }
    OpenArchive zip(archive, ZIP_CREATE | ZIP_TRUNCATE);
    for (const Entry& entry : entries) {
        zip.Add(entry, options);
    }
    zip.Commit();
}

void Extract(const Files::Path& archive, const Files::Path& folder, const std::string& password) {
    OpenArchive zip(archive, ZIP_RDONLY);
    Files::CreateFolder(folder);
    for (zip_int64_t index = 0; index < zip.Count(); ++index) {
        std::string name = zip.Name(index);
        // The target is checked before anything is read or written for the entry, since names come
        // from the archive and may climb out with "..".
        auto target = Files::Inside(folder, name);
        if (!target) Fail(archive, fmt::format("the entry \"{}\" leads outside the target folder", name));
        // A path that ends in a separator has no filename and is made as a folder.
        if (target->has_filename()) {
            Files::Write(*target, zip.Read(index, password));
        } else {
            Files::CreateFolder(*target);
        }
    }
}

}  // namespace Engine::ZipArchive
