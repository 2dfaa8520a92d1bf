/*
 * Runs the Access helper on an open file and feeds its reply to a row sink, or replays a reply
 * kept from an earlier run, turning each failure it meets into a data::LoadError that names the
 * file. ReadPlaceRows first needs a known helper path, which HelperPath and DefaultHelperPath
 * find. It then sizes the deadline and the reply cap from the file's length and tries a kept
 * reply. Otherwise it streams the helper's output into the kept store and the reply reader at
 * once. How the helper ended is judged before the reply's own faults, and only a fully accepted
 * reply is kept.
 */
#include "platform/access/access_reader.h"

#include "data/load_error.h"
#include "platform/access/helper_limits.h"
#include "platform/access/helper_process.h"
#include "platform/access/kept_reply.h"
#include "platform/access/reply.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace norvanta::access {

namespace {

// The helper's file name, looked for both under the installed libexec folder and beside the
// program.
constexpr const char* kHelperName = "norvanta-access-reader";

using data::Message;

// "Norvanta.mdb: CAUSE."
[[noreturn]] void Fail(const std::string& fileName, Message cause) {
    throw data::LoadError(fileName, std::move(cause));
}

// Named text for the signals a crashing or limited helper usually dies of; SIGKILL stays bare, and
// any other number becomes "segnale N".
Message SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return NORVANTA_TEXT("access", "SIGSEGV, accesso a memoria non valida");
    case SIGBUS: return NORVANTA_TEXT("access", "SIGBUS, accesso a memoria non valida");
    case SIGABRT: return NORVANTA_TEXT("access", "SIGABRT, interruzione");
    case SIGFPE: return NORVANTA_TEXT("access", "SIGFPE, errore aritmetico");
    case SIGILL: return NORVANTA_TEXT("access", "SIGILL, istruzione non valida");
    case SIGKILL: return Message::Verbatim("SIGKILL");
    case SIGXCPU: return NORVANTA_TEXT("access", "SIGXCPU, tempo di calcolo esaurito");
    case SIGSYS: return NORVANTA_TEXT("access", "SIGSYS, chiamata di sistema vietata");
    default: return Message(NORVANTA_TEXT("access", "segnale %1"), signal);
    }
}

// Whole seconds when exact, else milliseconds: 30000 gives "30 secondi", 2500 gives "2500
// millisecondi".
Message DurationText(std::chrono::milliseconds duration) {
    if (duration.count() % 1000 == 0) return Message(NORVANTA_TEXT("access", "%1 secondi"), duration.count() / 1000);
    return Message(NORVANTA_TEXT("access", "%1 millisecondi"), duration.count());
}

// Maps the errno of a failed start to a cause. ENOENT says the program is badly installed, the
// phrase the load fuzzer checks never appears in a refusal.
Message StartFailure(const std::filesystem::path& helper, int code) {
    switch (code) {
    case ENOENT:
        return Message(NORVANTA_TEXT("access",
                                     "il programma che legge i file Access (%1) non c'è: il programma è installato "
                                     "male; installalo di nuovo"),
                       helper.string());
    case EACCES:
        return Message(NORVANTA_TEXT("access", "il programma che legge i file Access (%1) non si può eseguire"),
                       helper.string());
    default:
        return Message(NORVANTA_TEXT("access", "il programma che legge i file Access (%1) non si avvia (errore %2)"),
                       helper.string(), code);
    }
}

}  // namespace

std::filesystem::path HelperPath(const std::optional<std::filesystem::path>& programFolder) {
    std::error_code error;
    // Without a program folder, only the build-time path counts, and only if it exists (an error
    // while checking counts as absent). The empty path otherwise is refused by ReadPlaceRows.
    if (!programFolder) {
        const std::filesystem::path builtFor = NORVANTA_HELPER_BUILT_FOR;
        return std::filesystem::exists(builtFor, error) ? builtFor : std::filesystem::path();
    }
    // lexically_normal folds a relative part such as ".." out of the joined path.
    const std::filesystem::path installed =
        (*programFolder / NORVANTA_HELPER_FROM_BINDIR / kHelperName).lexically_normal();
    if (std::filesystem::exists(installed, error)) return installed;
    // Returned without checking, so a helper missing here shows up only at start, as ENOENT.
    return *programFolder / kHelperName;
}

std::filesystem::path DefaultHelperPath() {
    std::error_code error;
    // A failed read or a non-absolute result falls back to the build-time path.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute()) return HelperPath(std::nullopt);
    return HelperPath(program.parent_path());
}

void ReadPlaceRows(int fd, const std::string& fileName, const std::string& query, data::RowSink& sink,
                   const std::filesystem::path& helper, std::optional<std::chrono::milliseconds> deadline,
                   const std::filesystem::path& keptFolder) {
    // An unknown helper is refused before the file is even examined.
    if (helper.empty())
        Fail(fileName, Message(NORVANTA_TEXT("access",
                                             "il programma che legge i file Access non si trova: non si sa in che "
                                             "cartella è installato il programma (manca /proc?), e non è in %1"),
                               std::filesystem::path(NORVANTA_HELPER_BUILT_FOR).parent_path().string()));
    struct stat info {};
    if (fstat(fd, &info) != 0)
        Fail(fileName, Message(NORVANTA_TEXT("access", "il file non si può leggere (%1)"), std::strerror(errno)));
    // A negative size is clamped to 0; this size sets both the default deadline and the reply cap.
    const auto fileBytes = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    // A deadline given by the caller wins over the one derived from the size.
    if (!deadline) deadline = Deadline(fileBytes);
    const std::uint64_t maxReply = MaxReplyBytes(fileBytes);
    KeptReply kept(keptFolder, fd, fileName, query, helper);
    // A kept reply within the cap stands in for running the helper at all.
    if (const std::optional<std::string> reply = kept.Find(maxReply)) {
        // Checked as the helper's reply is. It was when it was kept: one that fails now was not kept by this program
        // (an older one, or someone else's hand), and is forgotten, so that reading again runs the helper.
        reply::Reader replyReader(fileBytes, sink);
        try {
            // In pieces, as the helper's comes: the reader copies what it is given.
            constexpr size_t kPiece = 64 << 10;
            // 64 KiB pieces: a 153600-byte reply goes in at 0, 65536 and 131072, the last piece
            // 22528 bytes.
            for (size_t at = 0; at < reply->size(); at += kPiece)
                replyReader.Add(std::string_view(*reply).substr(at, kPiece));
            // A refusal found at the end is thrown like a format error, so that this reply is
            // forgotten too.
            if (const std::optional<Message> refusal = replyReader.End()) throw reply::ReplyError(*refusal);
        } catch (const reply::ReplyError& error) {
            kept.Forget();
            // Rows may already be in the sink, hence this distinct exception rather than a
            // LoadError.
            throw KeptReplyRefused(fileName + ": the kept reply is no valid reply (" + error.what() + ")");
        }
        return;
    }
    // The reply is read as it comes, so that the sink takes the rows while the helper still makes them: the
    // program's work left after the helper's last byte (reading the reply, building the model) falls from 172 to
    // 67 ms at 150,000 places, 10 to 7 at 9,000 (in process, medians of 9, loaded machine). Where the reply turns
    // out garbage the rest is passed over: how the helper ended says more, and is said first.
    reply::Reader replyReader(fileBytes, sink);
    // Holds the first reply error; after it, later pieces are neither kept nor parsed.
    std::optional<Message> garbage;
    HelperOutcome outcome;
    try {
        outcome = RunHelper(helper, {query}, fd, maxReply, *deadline, [&](std::string_view piece) {
            if (garbage) return;
            // Kept before parsing, so the store gets the raw bytes as the helper wrote them.
            kept.Add(piece);
            try {
                replyReader.Add(piece);
            } catch (const reply::ReplyError& error) {
                garbage = error.Said();
            }
        });
    } catch (const HelperStartError& error) {
        // The start error carries the errno that StartFailure turns into a cause.
        Fail(fileName, StartFailure(helper, error.Code()));
    } catch (const std::system_error& error) {
        // No pipe, no descriptor to wait on: the system is short of something (descriptors, processes).
        Fail(fileName, Message(NORVANTA_TEXT("access",
                                             "il programma che legge i file Access non si può avviare: il sistema "
                                             "non gli dà le risorse che chiede (errore %1); chiudi altri programmi e "
                                             "riprova"),
                               error.code().value()));
    }
    // How the helper ended is judged first: a timeout or crash usually explains a broken reply
    // better than the reply itself.
    switch (outcome.end) {
    case HelperOutcome::End::TimedOut:
        Fail(fileName, Message(NORVANTA_TEXT("access",
                                             "il programma che legge i file Access non ha finito entro %1 ed è stato "
                                             "fermato: il file è forse danneggiato"),
                               DurationText(*deadline)));
    case HelperOutcome::End::TooLong:
        Fail(fileName, Message(NORVANTA_TEXT("access",
                                             "il programma che legge i file Access ha risposto con più di %1 MB ed "
                                             "è stato fermato"),
                               maxReply >> 20));
    case HelperOutcome::End::Signaled:
        Fail(fileName, Message(NORVANTA_TEXT("access",
                                             "il programma che legge i file Access si è interrotto (%1): il file è "
                                             "forse danneggiato"),
                               SignalName(outcome.code)));
    case HelperOutcome::End::Exited:
        // Only a zero exit goes on to the reply check.
        if (outcome.code != 0)
            Fail(fileName, Message(NORVANTA_TEXT("access",
                                                 "il programma che legge i file Access è terminato con il codice %1 "
                                                 "senza rispondere"),
                                   outcome.code));
        break;
    }
    std::optional<Message> refusal;
    try {
        // Rethrown so that a mid-stream error and one found at the end share one message.
        if (garbage) throw reply::ReplyError(*garbage);
        refusal = replyReader.End();
    } catch (const reply::ReplyError& error) {
        Fail(fileName, Message(NORVANTA_TEXT("access",
                                             "il programma che legge i file Access ha dato una risposta non valida: "
                                             "la risposta %1"),
                               error.Said()));
    }
    // A refusal the reply itself carries, such as a missing query, becomes the cause as it stands.
    if (refusal) Fail(fileName, *refusal);
    // Kept only after every row has been handed over and the reply ended well.
    kept.Keep();
}

}  // namespace norvanta::access
