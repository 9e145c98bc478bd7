;;; flymake.el --- Emacs with eglot as the client of scrutext-lsp  -*- lexical-binding: t -*-
;; The fixture's diagnostics, as flymake shows them, held to scrutext's
;; report of the bytes that eglot sends. Run by run-emacs:
;;   emacs --batch -l flymake.el SERVER SCRUTEXT BOOK SCRATCH

(require 'eglot)
(require 'flymake)

(defvar scrutext-args (last command-line-args-left 4))
(setq command-line-args-left nil)
(defvar scrutext-failures 0)

(defun scrutext-fail (fmt &rest args)
  (setq scrutext-failures (1+ scrutext-failures))
  (message "FAIL: %s" (apply #'format fmt args)))

(defun scrutext-expected (scrutext scratch)
  "The report's queries and notes for the buffer's text, as \"line:column kind message\"."
  (let ((coding-system-for-write 'utf-8-unix)
        (in-head nil)
        out)
    (write-region nil nil scratch nil 'quiet)
    (dolist (l (process-lines-ignore-status scrutext "-e" "-l" scratch))
      (cond
       ((string-match "^    Line \\([0-9]+\\)\\(?: column \\([0-9]+\\)\\)? - \\(.*\\)$" l)
        (setq in-head nil)
        (let ((n (string-to-number (match-string 1 l)))
              (c (match-string 2 l))
              (msg (match-string 3 l)))
          (push (format "%d:%d W %s" n (if c (1- (string-to-number c)) 0) msg) out)))
       ((string-prefix-p "File: " l) (setq in-head t))
       ((and in-head (string-match-p "[^ ]" l))
        (push (format "1:0 I %s" (replace-regexp-in-string "^ *\\(--> *\\)?" "" l)) out))))
    (sort out #'string<)))

(defun scrutext-got ()
  (let (out)
    (dolist (d (flymake-diagnostics))
      (let ((beg (flymake-diagnostic-beg d)))
        (push (format "%d:%d %s %s" (line-number-at-pos beg)
                      (save-excursion (goto-char beg) (- (point) (line-beginning-position)))
                      (if (eq (flymake-diagnostic-type d) 'eglot-note) "I" "W")
                      ;; eglot words it "source [code]: message"
                      (replace-regexp-in-string "\\`scrutext \\[[-a-z0-9]+\\]: " "" (flymake-diagnostic-text d)))
              out)))
    (sort out #'string<)))

(defun scrutext-check (what scrutext scratch)
  ;; Batch Emacs runs no idle timers, on which eglot sends a change.
  (eglot--signal-textDocument/didChange)
  (let ((want (scrutext-expected scrutext scratch))
        (tries 0))
    (while (and (< tries 300) (not (equal (scrutext-got) want)))
      (setq tries (1+ tries))
      (flymake-start)
      (accept-process-output nil 0.05))
    (unless (equal (scrutext-got) want)
      (scrutext-fail "%s: the diagnostics differ from the report\n  got:  %s\n  want: %s" what
                     (mapconcat #'identity (scrutext-got) "\n        ")
                     (mapconcat #'identity want "\n        ")))
    want))

(let* ((server (nth 0 scrutext-args))
       (scrutext (nth 1 scrutext-args))
       (book (nth 2 scrutext-args))
       (scratch (nth 3 scrutext-args))
       (coding-system-for-read 'utf-8-unix))
  (find-file book)
  (text-mode)
  (let ((eglot-server-programs `((text-mode . (,server))))
        (project (cons 'transient (file-name-directory book))))
    (eglot '(text-mode) project 'eglot-lsp-server (list server) "plaintext")
    (let ((tries 0))
      (while (and (< tries 200) (not (eglot-current-server)))
        (setq tries (1+ tries))
        (accept-process-output nil 0.05)))
    (if (not (eglot-current-server))
        (scrutext-fail "eglot did not connect")
      (let ((first (scrutext-check "on opening" scrutext scratch)))
        (when (< (length first) 10) (scrutext-fail "only %d queries in the fixture" (length first))))
      ;; A line above moves every query down; mending "teh" takes its query away.
      (goto-char (point-min))
      (insert "A new first line of the book.\r\n")
      (scrutext-check "after a line was added" scrutext scratch)
      (goto-char (point-min))
      (search-forward "teh lamp")
      (replace-match "the lamp")
      (scrutext-check "after teh was mended" scrutext scratch)
      (let ((inhibit-message t)) (eglot-shutdown (eglot-current-server))))))

(if (> scrutext-failures 0)
    (kill-emacs 1)
  (message "emacs: the flymake diagnostics equal the report, before and after the edits")
  (kill-emacs 0))
