;;; kavlin_lsp_eglot.el --- Emacs with eglot as the client of kavlin-lsp  -*- lexical-binding: t -*-

;; Run by kavlin_lsp_eglot.sh in batch mode:
;;   KAVLIN_LSP=... emacs -Q --batch -l kavlin_lsp_eglot.el --eval '(ert-run-tests-batch-and-exit)'
;; A text with four misspellings is opened; the diagnostics must be at
;; the words, the first quick fix of one applied and another added to the
;; user dictionary; then the saved file and the user dictionary hold what
;; a user would expect.

(require 'ert)
(require 'cl-lib)
;; Debian's elpa-eglot, with the newer project and xref it comes with, ahead
;; of Emacs's own: -Q leaves them out of the load path.
(dolist (dir (file-expand-wildcards "/usr/share/emacs/site-lisp/elpa/*"))
  (add-to-list 'load-path dir))
(require 'eglot)
(require 'flymake)

(defconst kavlin-eglot-text
  "The quick brwn fox jumpd over teh lazy dog.\nA café in Paris 😀 wrld apart.\n"
  "Four unknown words; the last after letters of more than one byte and an emoji.")

(defun kavlin-eglot-wait (what predicate)
  "Run timers and read the server until PREDICATE holds, for at most ten seconds."
  (let ((until (+ (float-time) 10)))
    (while (and (not (funcall predicate)) (< (float-time) until))
      (accept-process-output nil 0.05))
    (unless (funcall predicate) (error "Waited in vain for %s; marked: %S" what (kavlin-eglot-marked)))))

(defun kavlin-eglot-marked ()
  "The text of each flymake diagnostic, in buffer order."
  (mapcar (lambda (d) (buffer-substring-no-properties (flymake-diagnostic-beg d) (flymake-diagnostic-end d)))
          (sort (flymake-diagnostics) (lambda (a b) (< (flymake-diagnostic-beg a) (flymake-diagnostic-beg b))))))

(defun kavlin-eglot-pick (beg pattern)
  "Take the code action at BEG whose title matches PATTERN, as a user picks it; its title.
Without a terminal eglot offers its menu as a pop-up, which is answered here."
  (let (picked)
    (cl-letf (((symbol-function 'x-popup-menu)
               (lambda (_position menu)
                 (let ((item (cl-find-if (lambda (i) (string-match-p pattern (car i))) (cdr (cadr menu)))))
                   (setq picked (car item))
                   (cdr item)))))
      (eglot-code-actions beg beg nil t))
    picked))

(ert-deftest kavlin-lsp-eglot ()
  (let* ((dir (getenv "WORK"))
         (file (expand-file-name "notes.txt" dir))
         (user-dic (expand-file-name ".kavlin.dic" (getenv "KAVLIN_DIR")))
         (eglot-server-programs `((text-mode . (,(getenv "KAVLIN_LSP"))))))
    (with-temp-file file (insert kavlin-eglot-text))
    (find-file file)
    (text-mode)
    (apply #'eglot (eglot--guess-contact))  ; eglot-ensure waits for a command, which batch mode never runs
    (kavlin-eglot-wait "the server" #'eglot-current-server)
    (kavlin-eglot-wait "the diagnostics" (lambda () (= (length (flymake-diagnostics)) 4)))
    (should (equal (kavlin-eglot-marked) '("brwn" "jumpd" "teh" "wrld")))
    ;; The first quick fix of the first word: the preferred replacement.
    (goto-char (point-min))
    (search-forward "brwn")
    (let* ((title (kavlin-eglot-pick (- (point) 2) "^Replace with"))
           (replacement (and (string-match "\"\\(.*\\)\"" title) (match-string 1 title))))
      (should (stringp replacement))
      (should (equal (buffer-substring-no-properties (line-beginning-position) (line-end-position))
                     (format "The quick %s fox jumpd over teh lazy dog." replacement)))
      ;; The second word goes to the user dictionary, and its mark away.
      (goto-char (point-min))
      (search-forward "jumpd")
      (kavlin-eglot-pick (- (point) 2) "to the user dictionary")
      (kavlin-eglot-wait "the word to go" (lambda () (equal (kavlin-eglot-marked) '("teh" "wrld"))))
      (save-buffer)
      (should (equal (with-temp-buffer (insert-file-contents file) (buffer-string))
                     (format "The quick %s fox jumpd over teh lazy dog.\nA café in Paris 😀 wrld apart.\n" replacement)))
      (should (equal (with-temp-buffer (insert-file-contents user-dic) (buffer-string)) "jumpd\n")))
    (let ((eglot-autoshutdown t)) (eglot-shutdown (eglot-current-server)))))
