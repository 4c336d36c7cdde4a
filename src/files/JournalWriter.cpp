#include "files/JournalWriter.h"

#include <ctime>
#include <new>
#include <system_error>

#include "core/FilePaths.h"
#include "seam/FileSystem.h"

namespace {

constexpr std::string_view ending = ".journal";
// Far more editors than ever run on one file at once.
constexpr int mostNames = 100;

std::int64_t wallClockNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

JournalFormat::Batch batchOf(const JournalContent& content, const JournalContent* before)
{
    JournalFormat::Batch batch;
    for (CellIndex index = 0; index < Tab::Cells; ++index) {
        const CompactCell& cell = content.cells[index];
        if (before ? !(cell == before->cells[index]) : !cell.text().empty())
            batch.cells.emplace_back(index, std::string(cell.text()));
    }
    batch.view = content.view;
    batch.writtenAt = wallClockNow();
    return batch;
}

}  // namespace

JournalWriter::JournalWriter(FileSystem& files, std::string folder, int processId)
    : files_(files), folderPath_(std::move(folder)), processId_(processId)
{
}

JournalWriter::~JournalWriter()
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        ending_ = true;
    }
    handed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void JournalWriter::begin(std::unique_ptr<PrivateFolder> folder)
{
    const std::lock_guard<std::mutex> guard(lock_);
    folder_ = std::move(folder);
}

void JournalWriter::begin(FolderTrouble trouble)
{
    const std::lock_guard<std::mutex> guard(lock_);
    trouble_ = trouble;
}

void JournalWriter::adopt(std::unique_ptr<HeldFile> file, const JournalTarget& target)
{
    const std::lock_guard<std::mutex> guard(lock_);
    heldName_ = file->name();
    held_ = std::move(file);
    heldKey_ = target.key;
    rewriteHeld_ = true;
}

void JournalWriter::write(const JournalTarget& target, std::shared_ptr<const JournalContent> content)
{
    hand(Write{target, std::move(content)});
}

void JournalWriter::remove()
{
    hand(Removal{});
}

// A thread that cannot be had (the system is out of them) costs the
// journal, not the editor: it is told as a failure, and tried again.
void JournalWriter::hand(Job job)
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        pending_ = std::move(job);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                pending_.reset();
                trouble_ = FolderTrouble::Failed;
                return;
            }
        }
    }
    handed_.notify_one();
}

void JournalWriter::settle()
{
    std::unique_lock<std::mutex> guard(lock_);
    done_.wait(guard, [this] { return !pending_ && !busy_; });
}

std::optional<FolderTrouble> JournalWriter::trouble() const
{
    const std::lock_guard<std::mutex> guard(lock_);
    return trouble_;
}

std::string JournalWriter::path() const
{
    const std::lock_guard<std::mutex> guard(lock_);
    return heldName_.empty() ? std::string() : FilePaths::joined(folderPath_, heldName_);
}

void JournalWriter::run()
{
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        handed_.wait(guard, [this] { return pending_ || ending_; });
        if (!pending_)
            return;
        const Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        guard.unlock();
        carryOut(job);
        guard.lock();
        busy_ = false;
        // Memory may run out even here, where nothing may leave the thread:
        // the name then stays as it was, and the editor hears of trouble.
        try {
            heldName_ = held_ ? held_->name() : std::string();
        } catch (const std::bad_alloc&) {
            trouble_ = FolderTrouble::Failed;
        }
        done_.notify_all();
    }
}

// Nothing that goes wrong here may end the editor: every failure becomes
// the trouble that the editor reports, and the next write tries again.
void JournalWriter::carryOut(const Job& job)
{
    if (std::holds_alternative<Removal>(job)) {
        try {
            if (held_)
                held_->remove();
        } catch (...) {
        }
        held_.reset();
        written_.reset();
        return;
    }
    std::optional<FolderTrouble> met;
    try {
        put(std::get<Write>(job));
    } catch (const FolderFailure& failure) {
        met = failure.trouble;
    } catch (...) {
        met = FolderTrouble::Failed;
    }
    // A folder that failed is opened anew next time: it may have been
    // deleted and made again, or be private no more.
    if (met)
        folder_.reset();
    const std::lock_guard<std::mutex> guard(lock_);
    trouble_ = met;
}

void JournalWriter::put(const Write& job)
{
    if (!folder_)
        folder_ = files_.openPrivateFolder(folderPath_);
    const bool ours = held_ && heldKey_ == job.target.key && held_->intact();
    if (!ours) {
        startAnew(job);
        return;
    }
    if (rewriteHeld_ || !written_ || (added_ > rewriteAfter && added_ > 2 * wholeSize_)) {
        const std::string text = whole(job);
        held_->rewrite(text);
        rewriteHeld_ = false;
        added_ = 0;
        wholeSize_ = text.size();
    } else {
        const JournalFormat::Batch changes = batchOf(*job.content, written_.get());
        if (changes.cells.empty() && changes.view == written_->view)
            return;
        const std::string text = JournalFormat::batch(changes);
        held_->append(text);
        added_ += text.size();
    }
    written_ = job.content;
}

// A new journal under the first free name: the plain one, else one with
// this editor's process id. The one kept so far goes only once the new one
// is there: until then it still holds the work. A name that anything else
// stands under (a journal of another editor, a link, a folder) is passed by.
void JournalWriter::startAnew(const Write& job)
{
    const std::string text = whole(job);
    const std::string& key = job.target.key;
    const std::string own = key + "." + std::to_string(processId_);
    for (int number = 1; number <= mostNames; ++number) {
        const std::string name = number == 1 ? key : number == 2 ? own : own + "-" + std::to_string(number - 1);
        std::unique_ptr<HeldFile> made = folder_->create(name + std::string(ending), text);
        if (!made)
            continue;
        if (held_) {
            try {
                held_->remove();
            } catch (...) {
            }
        }
        held_ = std::move(made);
        heldKey_ = key;
        rewriteHeld_ = false;
        written_ = job.content;
        added_ = 0;
        wholeSize_ = text.size();
        return;
    }
    throw FolderFailure{FolderTrouble::Failed};
}

std::string JournalWriter::whole(const Write& job) const
{
    return JournalFormat::header(job.target.header) + JournalFormat::batch(batchOf(*job.content, nullptr));
}
